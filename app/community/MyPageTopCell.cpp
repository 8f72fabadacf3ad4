/*
 * Builds the own page's header cell: build() lays out the shared profile header, then the edit
 * button and its caption are added in the right-hand column, the caption just under the button.
 */
#include "community/MyPageTopCell.h"

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

std::shared_ptr<MyPageTopCell> MyPageTopCell::create() {
    auto cell = std::shared_ptr<MyPageTopCell>(new MyPageTopCell());
    cell->build();
    // The button spans y 30 to 58 (30 + 28), and the caption below starts at y 58, so the two
    // touch without overlapping.
    cell->edit_button_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(kRightPartX, 30, 68, 28));
    cell->edit_button_->setBackgroundImage(kit::Image::imageNamed("mypage_edit_button.png"), kit::ControlStateNormal);
    cell->contentView()->addSubview(cell->edit_button_);
    cell->edit_label_ = makeCaption(kit::Rect(kRightPartX, 58, 68, 14));
    cell->contentView()->addSubview(cell->edit_label_);
    return cell;
}
