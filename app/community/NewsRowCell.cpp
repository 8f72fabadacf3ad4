/*
 * Builds the shared layout of the icon, wallpaper and stamp news rows and turns a news record into
 * their text. The row's Kind picks one KindTypes entry. That entry supplies the status type and
 * its two notices, the texts of the other types, the four types that show an item picture, and the
 * time label's y. build makes the subviews once, and fill then runs for each record and tells the
 * subclass whether to show its picture.
 */
#include "community/NewsRowCell.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "community/NewsPageUserIconButtonView.h"
#include "core/ImageStore.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/RelativeDate.h"
#include "core/UVNews.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

constexpr const char* kNewsRowFont = "Helvetica-Bold";

struct TypeText {
    std::string_view type;
    const char* key;
    bool format;   // filled with the acting user's name
    bool message;  // followed by the description in 「」
};

// The icon row's table also holds the types that concern no item (administrator news, direct
// messages, follows), so only an icon row can show them.
constexpr TypeText kIconTexts[] = {
    {"news", "You got a message from the administrator.", false, true},
    {"direct_message", "You've got a message from", true, true},
    {"good_info", "%@ 'Liked' the icon you submitted.", true, false},
    {"comment_info", "%@ commented on an icon you submitted.", true, true},
    {"follow_info", "%@ has started to follow you.", true, false},
    {"reply_info", "%@ has replied to your comment. ", true, true},
};
constexpr TypeText kWallpaperTexts[] = {
    {"wp_good_info", "%@ 'Liked' the wallpaper you submitted.", true, false},
    {"wp_comment_info", "%@ commented on a wallpaper you submitted.", true, true},
    {"wp_reply_info", "%@ has replied to your comment. ", true, true},
};
constexpr TypeText kStampTexts[] = {
    {"st_good_info", "%@ 'Liked' the Stamp you submitted. ", true, false},
    {"st_comment_info", "%@ commented on an Stamp you submitted. ", true, true},
    {"st_reply_info", "%@ has replied to your comment. ", true, true},
};

struct KindTypes {
    std::string_view statusType;  // the status notice of the kind
    const char* madePublic;
    const char* madePrivate;
    std::string_view pictureTypes[4];
    std::span<const TypeText> texts;  // of the other types
    double timeY;                     // of the time label
};

constexpr KindTypes kIconKind{"icon_info",
                              "The icon you posted is open to public.",
                              "The icon you posted is non-public according to the terms of service.Please contact "
                              "us for details.",
                              {"icon_info", "good_info", "comment_info", "reply_info"},
                              kIconTexts,
                              47};
constexpr KindTypes kWallpaperKind{"wp_info",
                                   "The wallpaper you posted is open to public.",
                                   "The wallpaper you posted is non-public according to the terms of service.Please "
                                   "contact us for details.",
                                   {"wp_info", "wp_good_info", "wp_comment_info", "wp_reply_info"},
                                   kWallpaperTexts,
                                   47};
constexpr KindTypes kStampKind{"st_info",
                               "The Stamp you posted is open to public.",
                               "The Stamp you posted is non-public according to the terms of service",
                               {"st_info", "st_good_info", "st_comment_info", "st_reply_info"},
                               kStampTexts,
                               49};

// Stamp, and any value outside the listed cases, falls through to the stamp table, so a reference
// to a static table is always returned.
const KindTypes& typesOf(NewsRowCell::Kind kind) {
    switch (kind) {
    case NewsRowCell::Kind::Icon: return kIconKind;
    case NewsRowCell::Kind::Wallpaper: return kWallpaperKind;
    case NewsRowCell::Kind::Stamp: break;
    }
    return kStampKind;
}

}  // namespace

NewsRowCell::NewsRowCell(std::string reuseIdentifier, Kind kind)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)), kind_(kind) {}

void NewsRowCell::build(const std::shared_ptr<kit::View>& picture) {
    auto arrow = kit::ImageView::create(kit::Rect(300, 23, 20, 20));
    arrow->setImage(kit::Image::imageNamed("newspage_accessary.png"));
    addSubview(arrow);

    // The text runs from x 66, right of the 54-point user picture at x 5, to x 256 (66 + 190),
    // left of every item picture (x 259, 260 or 263).
    news_label_ = kit::Label::create(kit::Rect(66, 5, 190, 55));
    news_label_->setBackgroundColor(kit::Color::clear());
    news_label_->setFont(kit::Font::named(kNewsRowFont, 11));
    news_label_->setNumberOfLines(3);
    addSubview(news_label_);

    // The y comes from kind_, which the constructor sets before a subclass calls build.
    time_label_ = kit::Label::create(kit::Rect(235, typesOf(kind_).timeY, 80, 14));
    time_label_->setBackgroundColor(kit::Color::clear());
    time_label_->setFont(kit::Font::named(kNewsRowFont, 10));
    time_label_->setTextColor(kit::Color::rgb255(105, 105, 105));
    time_label_->setTextAlignment(kit::TextAlignment::Center);
    addSubview(time_label_);

    addSubview(picture);
    userButtonView_ = NewsPageUserIconButtonView::initWithFrame(kit::Rect(5, 5, 54, 54));
    addSubview(userButtonView_);
}

// Only this kind's table is searched, so another kind's type gives "". For example, in a wallpaper
// row, "wp_comment_info" with name N and message M gives the localized "%@ commented on a
// wallpaper you submitted." filled with N, then 「M」.
std::string NewsRowCell::setMassage(const UVText& type, const std::string& name, const std::string& msg) const {
    const auto texts = typesOf(kind_).texts;
    // An empty type matches no entry, so it is never dereferenced.
    const auto found = std::ranges::find_if(texts, [&](const TypeText& t) { return type && t.type == *type; });
    if (found == texts.end()) return "";
    std::string text = found->format ? localizedFormat(found->key, name) : localized(found->key);
    if (found->message) text += "「" + msg + "」";
    return text;
}

bool NewsRowCell::fill(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
                       const std::shared_ptr<CommunityRowTarget>& mainView) {
    // This runs before the null check, so a missing record still reaches setUserIcon and clears
    // the user picture of a reused cell.
    userButtonView_->setUserIcon(news, mainImageStore, mainView);
    if (!news) return false;
    const KindTypes& kind = typesOf(kind_);
    // Another kind's status type falls to setMassage and gets an empty text, because no texts
    // table lists a status type. For example, "wp_info" with status 3 in a wallpaper row shows the
    // localized non-public notice, and status 1 shows nothing.
    if (news->type() == std::string(kind.statusType)) {
        const int status = news->status();
        news_label_->setText(status == 2 ? localized(kind.madePublic) : status == 3 ? localized(kind.madePrivate) : "");
    } else {
        news_label_->setText(
            setMassage(news->type(), news->from_name().value_or(""), news->description().value_or("")));
    }
    time_label_->setText(relativeDateText(news->date().value_or(""), kFeedDatePattern, kFeedDateRules));
    const auto& types = kind.pictureTypes;
    // For example, a "follow_info" record in an icon row gets its text but is not one of the four
    // picture types, so the cell hides its icon view.
    return news->type() && std::ranges::find(types, *news->type()) != std::end(types);
}
