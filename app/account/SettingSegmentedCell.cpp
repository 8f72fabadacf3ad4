/*
 * Builds the push switch cell once, with fixed frames for a 300 by 44 row: a bold 15-point
 * clear-backed title at the left, the switch at x 200, and a gray spinner centred at 180,22 that
 * hides itself while stopped.
 */
#include "account/SettingSegmentedCell.h"

#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"
#include "ui/Switch.h"

std::shared_ptr<SettingSegmentedCell> SettingSegmentedCell::create() {
    // The constructor is private, so make_shared cannot reach it and the cell is made with new
    // inside its own member.
    auto cell = std::shared_ptr<SettingSegmentedCell>(
        new SettingSegmentedCell(kit::TableViewCellStyle::Default, kReuseIdentifier));
    cell->setFrame(kit::Rect(0, 0, 300, 44));
    const auto content = cell->contentView();
    cell->cell_label_ptr_ = kit::Label::create(kit::Rect(10, 11, 180, 22));
    cell->cell_label_ptr_->setFont(kit::Font::boldSystemFont(15));
    cell->cell_label_ptr_->setBackgroundColor(kit::Color::clear());
    content->addSubview(cell->cell_label_ptr_);
    cell->switch_ = kit::Switch::create(kit::Rect(200, 8, 79, 27));
    content->addSubview(cell->switch_);
    cell->indicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    cell->indicator_->setCenter(kit::Point{180, 22});
    cell->indicator_->setHidesWhenStopped(true);
    content->addSubview(cell->indicator_);
    return cell;
}
