/*
 * Fills the cells of both user pages from a UVUser, the page's item lists and its image store, and
 * computes the two profile row heights. The two top cells share fillProfileHeader. The three
 * posted-item rows share the fillItems template, which picks the showItem overload that matches
 * the cell's thumb type. Controls get the page as their target only when a page is given. Hidden,
 * enabled and selected states are set explicitly, so a reused cell does not keep them from its
 * earlier row.
 */
#include "community/UserPageCellFill.h"

#include <cmath>
#include <string>

#include "community/HomeImageCell.h"
#include "community/MyPageTopCell.h"
#include "community/MypageItemListCell.h"
#include "community/ProfileCell.h"
#include "community/ProfileURLCell.h"
#include "community/UserPageTarget.h"
#include "community/UserPageTopCell.h"
#include "community/UserPicture.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/ReplyFields.h"
#include "core/UVUser.h"
#include "core/ui/IconButton.h"
#include "core/ui/IconImage.h"
#include "core/ui/STButton.h"
#include "core/ui/WPButton.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextMetrics.h"

namespace {

// Corner radius of the rounded thumbnails in the icon row only.
constexpr int kIconCornerRadius = 10;
// The width the introduction wraps at, and a 4000-point height limit for measuring it; the cell
// fill and the row height both use these bounds.
constexpr kit::Size kIntroductionBounds{300, 4000};
// Measured introductions up to this height get 20 points of padding in profileCellHeight, and
// taller ones get 10.
constexpr double kShortIntroduction = 70;

using Action = void (UserPageTarget::*)(kit::Button&);

// With a null page the button is left as it is, and no target is added.
void wire(kit::Button& button, const std::shared_ptr<UserPageTarget>& page, Action action) {
    if (page) button.addTarget(page, action, kit::ControlEventTouchUpInside);
}

// A mark shows its image, also in a cell that hid it before; no image hides it.
void showMark(kit::ImageView& mark, const char* name) {
    mark.setHidden(!name);
    if (name) mark.setImage(kit::Image::imageNamed(name));
}

// Only gender ids 1 and 2 have a mark; any other id, 0 included, yields null, which hides the
// mark.
const char* genderMark(int gender) {
    switch (gender) {
        case 1: return "mypage_man.png";
        case 2: return "mypage_woman.png";
        default: return nullptr;
    }
}

// What the two headers share.
void fillProfileHeader(ProfileHeaderCell& cell, const UVUser& user, const std::shared_ptr<ImageStore>& store,
                       const std::shared_ptr<UserPageTarget>& page) {
    // An address of "" shows "noimage_icon.png"; none at all hides the icon.
    if (user.image())
        showUserPicture(*cell.user_icon_image(), user.image(), store);
    else
        cell.user_icon_image()->setUVIcon(std::nullopt, store);
    cell.username_label()->setText(user.user_name().value_or(""));
    cell.follow_list_button()->setTitle(std::to_string(user.follow_num()), kit::ControlStateNormal);
    cell.follower_list_button()->setTitle(std::to_string(user.follower_num()), kit::ControlStateNormal);
    cell.like_list_button()->setTitle(std::to_string(user.good_num()), kit::ControlStateNormal);
    cell.follow_label()->setText(localized("Followings"));
    cell.follower_label()->setText(localized("Followers"));
    cell.like_label()->setText(localized("Like"));
    showMark(*cell.gender_image(), genderMark(user.gender_id()));
    // A missing country counts as "0". Both "0" and "" show no flag, and so does a name for which
    // getMypageImageName returns "".
    const std::string country = user.country().value_or("0");
    const std::string flag = country == "0" || country.empty() ? "" : getMypageImageName(country);
    // flag lives until the end of the function, so its c_str pointer stays valid while showMark
    // uses it.
    showMark(*cell.country_image(), flag.empty() ? nullptr : flag.c_str());
    wire(*cell.follow_list_button(), page, &UserPageTarget::Push_FollowListButton);
    wire(*cell.follower_list_button(), page, &UserPageTarget::Push_FollowerListButton);
    wire(*cell.like_list_button(), page, &UserPageTarget::Push_LikeListButton);
}

// Only icons get rounded, clipped corners; the wallpaper and stamp overloads just hand the address
// to their button.
void showItem(IconButton& button, const UVText& url, const std::shared_ptr<ImageStore>& store) {
    button.setUVIcon(url, store);
    button.layer().cornerRadius = kIconCornerRadius;
    button.setClipsToBounds(true);
}
void showItem(WPButton& button, const UVText& url, const std::shared_ptr<ImageStore>& store) {
    button.setUVWallpaper(url, store);
}
void showItem(STButton& button, const UVText& url, const std::shared_ptr<ImageStore>& store) {
    button.setUVStamp(url, store);
}

// Thumb is the cell's button type; the showItem call below resolves at compile time to the
// overload for that type.
template <class Thumb>
void fillItems(MypageItemListCell<Thumb>& cell, const UVReplyList& items, const std::shared_ptr<ImageStore>& store,
               const std::shared_ptr<UserPageTarget>& page, Action open, Action more) {
    cell.setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell.setAccessoryType(kit::TableViewCellAccessoryType::None);
    // A null list counts as zero items.
    const std::size_t count = items ? items->size() : 0;
    wire(*cell.more_button(), page, more);
    // The more button shows once count reaches kSlots. For example, with kSlots 3, two items hide
    // it and three or more show it.
    cell.more_button()->setHidden(count < MypageItemListCell<Thumb>::kSlots);
    // The loop runs over the cell's buttons, not over the items: items past the last button are
    // not shown, and buttons past the last item are disabled.
    for (std::size_t i = 0; i < cell.buttons().size(); ++i) {
        Thumb& button = *cell.buttons()[i];
        wire(button, page, open);
        // An empty slot is only disabled; it keeps whatever tag, hidden state and image it had
        // before.
        if (i >= count) {
            button.setEnabled(false);
            continue;
        }
        // The tag carries the item's index in the list, so a tapped button tells which item it
        // shows.
        button.setTag(static_cast<int>(i));
        button.setHidden(false);
        showItem(button, ReplyFields::text((*items)[i], "image"), store);
        button.setEnabled(true);
    }
}

}  // namespace

// The block mark is hidden before the null check, so a null user still clears the mark in a reused
// cell; nothing else is touched without a user.
void fillUserPageTopCell(UserPageTopCell& cell, const std::shared_ptr<UVUser>& user, bool isLogin,
                         const std::shared_ptr<ImageStore>& store, const std::shared_ptr<UserPageTarget>& page) {
    cell.block_image()->setHidden(true);
    if (!user) return;
    fillProfileHeader(cell, *user, store, page);
    // Only is_block 1 shows the mark, and likewise only is_follow 1 selects the follow button; any
    // other value counts as no.
    cell.block_image()->setHidden(user->is_block() != 1);
    const bool following = user->is_follow() == 1;
    cell.follow_button()->setSelected(following);
    cell.follow_state_label()->setText(localized(following ? "Following" : "Follow"));
    wire(*cell.follow_button(), page, &UserPageTarget::Push_FollowButton);
    cell.follow_button()->setEnabled(isLogin);
}

void fillMyPageTopCell(MyPageTopCell& cell, const std::shared_ptr<UVUser>& user,
                       const std::shared_ptr<ImageStore>& store, const std::shared_ptr<UserPageTarget>& page) {
    if (!user) return;
    fillProfileHeader(cell, *user, store, page);
    cell.edit_label()->setText(localized("Edit"));
    wire(*cell.edit_button(), page, &UserPageTarget::Push_Edit_Button);
}

void fillProfileCell(ProfileCell& cell, const std::shared_ptr<UVUser>& user) {
    if (!user) return;
    cell.setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell.setAccessoryType(kit::TableViewCellAccessoryType::None);
    kit::Label& label = *cell.profile_label();
    const std::string text = user->description().value_or("");
    label.setText(text);
    label.setHidden(text.empty());
    // The label first gets the height measured at width 300 in its own font, and sizeToFit then
    // fits it to the text.
    const double height = kit::sizeWithFont(text, label.font(), kIntroductionBounds, kit::LineBreakMode::WordWrap).height;
    label.setFrame(kit::Rect(label.frame().origin, {kIntroductionBounds.width, height}));
    label.sizeToFit();
}

void fillProfileURLCell(ProfileURLCell& cell, const std::shared_ptr<UVUser>& user,
                        const std::shared_ptr<UserPageTarget>& page) {
    if (!user) return;
    cell.setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell.setAccessoryType(kit::TableViewCellAccessoryType::None);
    const std::string url = user->homepage_url().value_or("");
    kit::Button& button = *cell.url_button();
    // The hidden state is set before the early return, so an empty address also hides a button
    // that a reused cell had shown.
    button.setHidden(url.empty());
    if (url.empty()) return;
    button.setTitle(url, kit::ControlStateNormal);
    if (page) button.addTarget(page, &UserPageTarget::Push_URLButton, kit::ControlEventTouchUpInside);
}

// Measures in Helvetica 12, not in the label's font, so the row height follows that font.
double profileCellHeight(const std::shared_ptr<UVUser>& user) {
    const std::string text = user ? user->description().value_or("") : "";
    if (text.empty()) return 0;
    const double height =
        kit::sizeWithFont(text, kit::Font::named("Helvetica", 12), kIntroductionBounds, kit::LineBreakMode::WordWrap)
            .height;
    // Example: a measured 55.6 gets 20 and floors to 75, while 70.4 gets 10 and floors to 80. A
    // measured 70 gives 90, which is taller than the row for 70.4.
    return std::floor(height + (height <= kShortIntroduction ? 20 : 10));
}

double profileURLCellHeight(const std::shared_ptr<UVUser>& user) {
    // A missing address and an empty address both give 0.
    return user && !user->homepage_url().value_or("").empty() ? 37 : 0;
}

void fillHomeImageCell(HomeImageCell& cell, const std::shared_ptr<UVUser>& user,
                       const std::shared_ptr<ImageStore>& store, const std::shared_ptr<UserPageTarget>& page) {
    if (!user) return;
    const UVReplyList& captures = user->homeImages();
    // A null capture list counts as zero, so every slot shows the empty state.
    const std::size_t count = captures ? captures->size() : 0;
    // Runs over all kSlots of the cell; captures past the last slot are not shown.
    for (std::size_t i = 0; i < HomeImageCell::kSlots; ++i) {
        IconButton& slot = *cell.home_images()[i];
        kit::Button& heart = *cell.good_heart_buttons()[i];
        kit::Label& likes = *cell.good_count_labels()[i];
        wire(slot, page, &UserPageTarget::Push_HomeImage);
        wire(heart, page, &UserPageTarget::Push_HomeImageLikeButton);
        if (i < count) {
            const kit::Value& capture = (*captures)[i];
            slot.setTag(static_cast<int>(i));
            slot.setHidden(false);
            slot.setUVIcon(ReplyFields::text(capture, "thumbnail"), store);
            slot.setEnabled(true);
            // A capture whose id was refused cannot be liked: its heart stays disabled.
            const auto captureID = ReplyFields::recordId(capture["id"]);
            // An enabled heart carries the accepted capture id; a refused id leaves tag 0 on a
            // disabled heart.
            heart.setTag(captureID.value_or(0));
            heart.setEnabled(captureID.has_value());
            heart.setSelected(ReplyFields::integer(capture, "is_good") == 1);
            // The like count is shown as a plain decimal integer.
            likes.setText(std::to_string(ReplyFields::integer(capture, "good_count")));
        } else {
            slot.setUVIcon(std::nullopt, store);  // ends a download of an earlier capture
            // The empty slot is still shown, with the placeholder background instead of a
            // thumbnail, and it keeps its earlier tag.
            slot.setHidden(false);
            slot.hideIndicatorView();
            slot.setBackgroundImage(kit::Image::imageNamed("no_homeimage.png"), kit::ControlStateNormal);
            slot.setEnabled(false);
            heart.setSelected(false);
            heart.setEnabled(false);
            likes.setText("0");
        }
    }
}

// The three overloads differ only in which page actions the slots and the more button are wired
// to.
void fillPostedItems(MypageIconListCell& cell, const UVReplyList& items, const std::shared_ptr<ImageStore>& store,
                     const std::shared_ptr<UserPageTarget>& page) {
    fillItems(cell, items, store, page, &UserPageTarget::Push_IconImage, &UserPageTarget::Push_IconMoreButton);
}

void fillPostedItems(MypageWPListCell& cell, const UVReplyList& items, const std::shared_ptr<ImageStore>& store,
                     const std::shared_ptr<UserPageTarget>& page) {
    fillItems(cell, items, store, page, &UserPageTarget::Push_WPImage, &UserPageTarget::Push_WPMoreButton);
}

void fillPostedItems(MypageSTListCell& cell, const UVReplyList& items, const std::shared_ptr<ImageStore>& store,
                     const std::shared_ptr<UserPageTarget>& page) {
    fillItems(cell, items, store, page, &UserPageTarget::Push_STImage, &UserPageTarget::Push_STMoreButton);
}
