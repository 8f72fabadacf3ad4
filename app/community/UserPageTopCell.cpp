/*
 * Builds another user's header cell. build() lays out the shared profile header first. The
 * right-hand column at kRightPartX then gets the follow button, whose normal and selected states
 * carry the follow and "Following" images and titles, with the caption for the follow state below
 * it. The block mark goes in the top-right corner, hidden until a fill shows it.
 */
#include "community/UserPageTopCell.h"

#include "core/Localized.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

std::shared_ptr<UserPageTopCell> UserPageTopCell::create() {
    // The constructor is private, so create() is the only way to make the cell.
    auto cell = std::shared_ptr<UserPageTopCell>(new UserPageTopCell());
    cell->build();
    const auto content = cell->contentView();
    cell->follow_button_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(kRightPartX, 30, 68, 28));
    cell->follow_button_->titleLabel()->setFont(kit::Font::named("Helvetica-Bold", 10));
    cell->follow_button_->setBackgroundImage(kit::Image::imageNamed("mypage_follow_button.png"), kit::ControlStateNormal);
    cell->follow_button_->setBackgroundImage(kit::Image::imageNamed("mypage_notfollow_button.png"),
                                             kit::ControlStateSelected);
    cell->follow_button_->setTitle(localized("Follow"), kit::ControlStateNormal);
    cell->follow_button_->setTitle(localized("Following"), kit::ControlStateSelected);
    content->addSubview(cell->follow_button_);
    // At y 58 the caption starts where the button, 30 plus 28, ends.
    cell->follow_state_label_ = makeCaption(kit::Rect(kRightPartX, 58, 68, 14));
    content->addSubview(cell->follow_state_label_);
    cell->block_image_ = kit::ImageView::create(kit::Rect(294, 6, 20, 20));
    cell->block_image_->setImage(kit::Image::imageNamed("mypage_block.png"));
    cell->block_image_->setHidden(true);
    content->addSubview(cell->block_image_);
    return cell;
}
