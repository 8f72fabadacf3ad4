/*
 * Builds the comment row once, at creation: a top line of number, author and date, the text
 * beneath it, a delete button and a bottom separator, all on the content view.
 */
#include "core/ui/IconCommentCell.h"

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

std::shared_ptr<IconCommentCell> IconCommentCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<IconCommentCell>(std::move(reuseIdentifier));
    cell->build();
    return cell;
}

void IconCommentCell::build() {
    setFrame(kit::Rect(0, 0, 320, 60));
    auto content = contentView();

    comment_number_ = kit::Label::create(kit::Rect(5, 5, 35, 20));
    comment_number_->setFont(kit::Font::systemFont(12));
    // The author is a button, bold and left-aligned, starting at x 45, where the text below also
    // starts.
    username_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(45, 5, 150, 20));
    username_->titleLabel()->setFont(kit::Font::boldSystemFont(12));
    username_->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    comment_date_ = kit::Label::create(kit::Rect(200, 5, 110, 20));
    comment_date_->setFont(kit::Font::systemFont(11));
    // The date is right-aligned and ends at x 310, the same right edge as the text below.
    comment_date_->setTextAlignment(kit::TextAlignment::Right);
    comment_text_ = kit::Label::create(kit::Rect(45, 27, 265, 21));
    comment_text_->setFont(kit::Font::named("Helvetica", 12));
    delete_button_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(280, 30, 30, 24));
    delete_button_->setImage(kit::Image::imageNamed("comment_delete.png"));
    // The 1-high separator fills the row's last point, y 59 of 60.
    line_ = kit::ImageView::create(kit::Rect(0, 59, 320, 1));
    line_->setImage(kit::Image::imageNamed("comment_line.png"));

    content->addSubview(comment_number_);
    content->addSubview(username_);
    content->addSubview(comment_date_);
    content->addSubview(comment_text_);
    content->addSubview(delete_button_);
    content->addSubview(line_);
}
