/*
 * Lays out a 300×95 clear cell holding two 142×85 custom buttons with a 6-point gap, at x 5 and x
 * 153.
 */
#include "account/SettingBannerCell.h"

#include "ui/Button.h"

std::shared_ptr<SettingBannerCell> SettingBannerCell::create() {
    auto cell = std::shared_ptr<SettingBannerCell>(new SettingBannerCell(kit::TableViewCellStyle::Default, kReuseIdentifier));
    cell->setFrame(kit::Rect(0, 0, 300, 95));
    cell->setBackgroundColor(kit::Color::clear());
    cell->leftButton_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(5, 5, 142, 85));
    cell->rightButton_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(153, 5, 142, 85));
    // The banner and the left button start as the same object. Replacing either one through its
    // setter does not change the other.
    cell->mypage_setting_banner_ = cell->leftButton_;
    cell->contentView()->addSubview(cell->leftButton_);
    cell->contentView()->addSubview(cell->rightButton_);
    return cell;
}
