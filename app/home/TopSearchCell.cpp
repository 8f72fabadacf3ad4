/*
 * Builds the search keyword cell: a fixed 320 × 77 frame, with the caption label and the search
 * text field added to its content view.
 */
#include "home/TopSearchCell.h"

#include "ui/Label.h"
#include "ui/TextField.h"

TopSearchCell::TopSearchCell() : TableViewCell(kit::TableViewCellStyle::Default, kReuseIdentifier) {}

std::shared_ptr<TopSearchCell> TopSearchCell::create() {
    std::shared_ptr<TopSearchCell> cell(new TopSearchCell());
    // The caption spans y 8 to 29 and the field y 35 to 66, leaving 11 points below the field in
    // the 77-high cell.
    cell->setFrame({0, 0, 320, 77});
    cell->SearchText_ = kit::Label::create({15, 8, 290, 21});
    cell->SearchText_->setBackgroundColor(kit::Color::clear());
    cell->SearchText_->setFont(kit::Font::boldSystemFont(14));
    cell->contentView()->addSubview(cell->SearchText_);

    cell->search_field_ = kit::TextField::create({15, 35, 290, 31});
    cell->search_field_->setBorderStyle(kit::TextBorderStyle::RoundedRect);
    cell->search_field_->setFont(kit::Font::systemFont(14));
    cell->search_field_->setReturnKeyType(kit::ReturnKeyType::Search);
    cell->search_field_->setClearButtonMode(kit::TextFieldViewMode::WhileEditing);
    cell->contentView()->addSubview(cell->search_field_);
    return cell;
}
