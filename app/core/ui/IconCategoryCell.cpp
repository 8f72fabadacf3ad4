/*
 * Builds the category row once, at creation: two label buttons on top, then a tag label and three
 * tag buttons below, all on the content view.
 */
#include "core/ui/IconCategoryCell.h"

#include "ui/Button.h"
#include "ui/Label.h"

namespace {

// This is the look every label button shares: custom type, a 13-point title in one colour,
// left-aligned.
std::shared_ptr<kit::Button> labelButton(kit::Rect frame) {
    auto button = kit::Button::create(kit::ButtonType::Custom, frame);
    button->setTitleColor(kit::Color::rgb255(71, 17, 56));
    button->titleLabel()->setFont(kit::Font::systemFont(13));
    button->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    return button;
}

}  // namespace

std::shared_ptr<IconCategoryCell> IconCategoryCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<IconCategoryCell>(std::move(reuseIdentifier));
    cell->build();
    return cell;
}

void IconCategoryCell::build() {
    setFrame(kit::Rect(0, 0, 320, 73));
    auto content = contentView();
    category_label_button_field_ = labelButton(kit::Rect(10, 6, 145, 25));
    color_label_button_field_ = labelButton(kit::Rect(165, 6, 145, 25));
    tag_label_ = kit::Label::create(kit::Rect(10, 40, 40, 25));
    tag_label_->setFont(kit::Font::systemFont(13));
    content->addSubview(category_label_button_field_);
    content->addSubview(color_label_button_field_);
    content->addSubview(tag_label_);
    for (int i = 0; i < 3; ++i) {
        // The tag buttons sit at x 50, 137 and 224, each 85 wide with 2 points between them;
        // tag_label_buttons() hands them out in this order.
        auto tag = labelButton(kit::Rect(50 + 87 * i, 40, 85, 25));
        content->addSubview(tag);
        tag_label_buttons_.push_back(std::move(tag));
    }
}
