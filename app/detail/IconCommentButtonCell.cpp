/*
 * Builds the 320 × 50 comments-section cell whose custom button, drawn with the comment-writing
 * image, carries a centred bold label. Callers reach the button and label through the header's
 * accessors to wire their own actions.
 */
#include "detail/IconCommentButtonCell.h"

#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

std::shared_ptr<IconCommentButtonCell> IconCommentButtonCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<IconCommentButtonCell>(std::move(reuseIdentifier));
    // The 34-point button at y 8 in the 50-point row leaves 8 points above and below it.
    cell->setFrame(kit::Rect(0, 0, 320, 50));
    cell->comment_button_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(10, 8, 300, 34));
    cell->comment_button_->setBackgroundImage(kit::Image::imageNamed("detail_comment_write.png"));
    // The label is in the button's coordinates and spans its whole 300 × 34, so the text centres
    // on the background image.
    cell->comment_label_ = kit::Label::create(kit::Rect(0, 0, 300, 34));
    cell->comment_label_->setText(kit::Bundle::main().localizedString("Write a comment"));
    cell->comment_label_->setTextAlignment(kit::TextAlignment::Center);
    cell->comment_label_->setFont(kit::Font::boldSystemFont(14));
    cell->comment_button_->addSubview(cell->comment_label_);
    cell->contentView()->addSubview(cell->comment_button_);
    return cell;
}
