/*
 * Builds the detail table's top row: a 114 x 114 icon picture at (10, 10) and a bold 15-point name
 * label beside it. Both are added to the content view before build runs.
 */
#include "detail/IconTopcell.h"

#include "core/ui/IconImage.h"
#include "ui/Label.h"

std::shared_ptr<IconTopcell> IconTopcell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<IconTopcell>(std::move(reuseIdentifier));
    cell->icon_image_ = IconImage::create(kit::Rect(10, 10, 114, 114));
    cell->icon_name_ = kit::Label::create(kit::Rect(134, 10, 176, 21));
    cell->icon_name_->setFont(kit::Font::boldSystemFont(15));
    cell->contentView()->addSubview(cell->icon_image_);
    cell->contentView()->addSubview(cell->icon_name_);
    cell->build("Set up link");
    return cell;
}
