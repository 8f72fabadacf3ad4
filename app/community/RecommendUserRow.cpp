/*
 * Lays out what every recommended-user row shares: a frame 320 wide with the height the subclass
 * passes, and the user's picture, name and follow button across its top.
 */
#include "community/RecommendUserRow.h"

#include "core/ui/IconImage.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

RecommendUserRow::RecommendUserRow(std::string reuseIdentifier, double height)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setFrame(kit::Rect(0, 0, 320, height));
}

void RecommendUserRow::addUserLine() {
    UserImage_ = IconImage::create(kit::Rect(10, 6, 40, 40));
    UserNameLabel_ = kit::Label::create(kit::Rect(58, 16, 150, 20));
    FollowButton_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(220, 10, 90, 32));
    // The application's follow artwork, which the white titles are drawn on.
    FollowButton_->setBackgroundImage(kit::Image::imageNamed("mypage_follow_button.png"), kit::ControlStateNormal);
    // Selecting the button switches it to the not-follow artwork, while the normal state keeps the
    // follow artwork.
    FollowButton_->setBackgroundImage(kit::Image::imageNamed("mypage_notfollow_button.png"), kit::ControlStateSelected);
    addSubview(UserImage_);
    addSubview(UserNameLabel_);
    addSubview(FollowButton_);
}
