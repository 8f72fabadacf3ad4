/*
 * Builds the reusable category row: a 320 by 63 frame holding a transparent name label from x 15
 * to 235 and a transparent count label from 235 to 310, both placed in the content view.
 */
#include "lists/CategoryNameCell.h"

#include "ui/Label.h"

std::shared_ptr<CategoryNameCell> CategoryNameCell::create() {
    auto cell = std::shared_ptr<CategoryNameCell>(new CategoryNameCell(kit::TableViewCellStyle::Default, kReuseIdentifier));
    cell->setFrame(kit::Rect(0, 0, 320, 63));
    cell->category_name_ = kit::Label::create(kit::Rect(15, 0, 220, 63), "");
    cell->category_name_->setBackgroundColor(kit::Color::clear());
    cell->category_count_ = kit::Label::create(kit::Rect(235, 0, 75, 63), "");
    cell->category_count_->setBackgroundColor(kit::Color::clear());
    cell->contentView()->addSubview(cell->category_name_);
    cell->contentView()->addSubview(cell->category_count_);
    return cell;
}
