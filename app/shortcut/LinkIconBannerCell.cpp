/*
 * Builds the banner row: a 320 by 78 cell holding one custom button inset 10 points at each side
 * and 4 at top and bottom, showing the banner picture.
 */
#include "shortcut/LinkIconBannerCell.h"

#include "ui/Button.h"
#include "ui/Image.h"

std::shared_ptr<LinkIconBannerCell> LinkIconBannerCell::create(std::string reuseIdentifier) {
    std::shared_ptr<LinkIconBannerCell> cell(
        new LinkIconBannerCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)));
    cell->setFrame(kit::Rect(0, 0, 320, 78));
    cell->banner_button_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(10, 4, 300, 70));
    cell->banner_button_->setBackgroundImage(kit::Image::imageNamed("link_icon_banner.png"));
    cell->contentView()->addSubview(cell->banner_button_);
    return cell;
}
