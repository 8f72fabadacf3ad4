/*
 * Builds the shared feed row once and then refills its controls for each record. A subclass passes
 * its Layout to the constructor and its own thumbnail to build, which stacks the balloon, names,
 * time, thumbnail, poster's picture and the two count buttons in that order. fillButtons and the
 * setters then write one record's values and targets into those controls. Layout sets the balloon,
 * the frames of the two names, the item name's line count and the height of the button row;
 * everything else sits at fixed places.
 */
#include "community/FeedRowCell.h"

#include "community/CommunityRowTarget.h"
#include "community/FeedPageUserIconButton.h"
#include "core/UVContentRecord.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

constexpr const char* kFeedRowFont = "Helvetica-Bold";
const kit::Color kRowGround = kit::Color::rgb255(122, 65, 113);

// Gives the like and comment buttons one look: a background image, a white title in 13-point bold,
// and the title pushed 20 points in from the left edge.
std::shared_ptr<kit::Button> makeCountButton(kit::Rect frame, const char* background) {
    auto button = kit::Button::create(kit::ButtonType::Custom, frame);
    button->setBackgroundImage(kit::Image::imageNamed(background), kit::ControlStateNormal);
    button->setTitleColor(kit::Color::white(), kit::ControlStateNormal);
    button->setTitleEdgeInsets(kit::EdgeInsets{0, 20, 0, 0});
    button->titleLabel()->setFont(kit::Font::named(kFeedRowFont, 13));
    return button;
}

}  // namespace

FeedRowCell::FeedRowCell(std::string reuseIdentifier, const Layout& layout)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)), layout_(layout) {}

void FeedRowCell::build(const std::shared_ptr<kit::View>& thumbnail) {
    // The rows lie on a dark plum, as on the feed's own backdrop: the white time under the poster's
    // picture reads on it, on its own ground of that plum where a long time runs past the
    // balloon's left edge.
    setBackgroundColor(kRowGround);
    auto balloon = kit::ImageView::create(layout_.balloon);
    balloon->setImage(kit::Image::imageNamed("feedpage_baloon.png"));
    addSubview(balloon);

    user_name_button_ = kit::Button::create(kit::ButtonType::Custom, layout_.nameButton);
    // This title stays until fillButtons writes the poster's name over it.
    user_name_button_->setTitle("押してね", kit::ControlStateNormal);
    user_name_button_->setTitleColor(kit::Color::rgba(0, 0, 128 / 255.0), kit::ControlStateNormal);
    user_name_button_->setTitleColor(kit::Color::white(), kit::ControlStateHighlighted);
    user_name_button_->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    user_name_button_->titleLabel()->setFont(kit::Font::named(kFeedRowFont, 11));
    addSubview(user_name_button_);

    icon_name_label_ = kit::Label::create(layout_.nameLabel);
    icon_name_label_->setBackgroundColor(kit::Color::clear());
    icon_name_label_->setNumberOfLines(layout_.nameLines);
    icon_name_label_->setFont(kit::Font::named(kFeedRowFont, 17));
    addSubview(icon_name_label_);

    // The poster's picture spans y 7 to 51 (7 + 44), so the time starts 4 points below it.
    time_label_ = kit::Label::create(kit::Rect(2, 55, 60, 21));
    time_label_->setBackgroundColor(kRowGround);
    time_label_->setTextAlignment(kit::TextAlignment::Center);
    time_label_->setFont(kit::Font::named(kFeedRowFont, 10));
    time_label_->setTextColor(kit::Color::white());
    addSubview(time_label_);

    // Later subviews draw above earlier ones. Here the poster's picture covers the thumbnail, and
    // the thumbnail covers the time wherever they overlap.
    addSubview(thumbnail);
    userButtonView_ = FeedPageUserIconButton::initWithFrame(kit::Rect(7, 7, 44, 44));
    addSubview(userButtonView_);

    // The like button spans x 72 to 153 (72 + 81), leaving a 2-point gap before the comment button
    // at 155.
    like_button_ = makeCountButton(kit::Rect(72, layout_.buttonsY, 81, 30), "new_like_button.png");
    like_button_->setBackgroundImage(kit::Image::imageNamed("new_like_button_selected.png"), kit::ControlStateSelected);
    like_button_->setTitle("Like!", kit::ControlStateNormal);
    addSubview(like_button_);
    comment_button_ = makeCountButton(kit::Rect(155, layout_.buttonsY, 81, 30), "new_comment_button.png");
    addSubview(comment_button_);
}

void FeedRowCell::fillButtons(const UVContentRecord& record, std::int64_t itemID,
                              const std::shared_ptr<CommunityRowTarget>& mainView, Action like, Action comment) {
    // Only is_good equal to 1 selects the button and shows the selected image; any other value
    // shows the normal one.
    like_button_->setSelected(record.is_good() == 1);
    like_button_->setEnabled(true);  // a reused row's like may have been waiting for its answer
    // Both count buttons carry the item's ID as their tag, and the name button carries the
    // poster's user ID. This lets one shared action per button tell the rows apart.
    like_button_->setTag(itemID);
    comment_button_->setTag(itemID);
    user_name_button_->setTitle(record.user_name().value_or(""), kit::ControlStateNormal);
    user_name_button_->setTag(record.user_id());
    // Without a screen, the titles, tags and states above are still written, but no button sends
    // anything.
    if (!mainView) return;
    like_button_->addTarget(mainView, like, kit::ControlEventTouchUpInside);
    comment_button_->addTarget(mainView, comment, kit::ControlEventTouchUpInside);
    user_name_button_->addTarget(mainView, &CommunityRowTarget::Push_UserName, kit::ControlEventTouchUpInside);
}

void FeedRowCell::setIconTitle(const std::string& title) { icon_name_label_->setText(title); }

// The title is set for the selected state as well, so the count still shows if the button is ever
// selected.
void FeedRowCell::setDLcount(const std::string& count) {
    comment_button_->setTitle(count, kit::ControlStateNormal);
    comment_button_->setTitle(count, kit::ControlStateSelected);
}

void FeedRowCell::setLikecount(const std::string& /*count*/) {}

void FeedRowCell::setTime(const std::string& time) { time_label_->setText(time); }
