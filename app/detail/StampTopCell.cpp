/*
 * Builds the stamp top row. The picture and name are added first, then build runs, and only after
 * build are the row's height and the ok_button's frame and title set.
 */
#include "detail/StampTopCell.h"

#include "core/ui/STImage.h"
#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/Label.h"

std::shared_ptr<StampTopCell> StampTopCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<StampTopCell>(std::move(reuseIdentifier));
    cell->stampimage_ = STImage::create(kit::Rect(10, 10, 114, 114));
    cell->stamp_name_ = kit::Label::create(kit::Rect(134, 10, 176, 21));
    cell->stamp_name_->setFont(kit::Font::boldSystemFont(15));
    cell->contentView()->addSubview(cell->stampimage_);
    cell->contentView()->addSubview(cell->stamp_name_);
    cell->build("Use");
    // Only the height changes to 245; the row keeps its x, y and width.
    const kit::Rect frame = cell->frame();
    cell->setFrame(kit::Rect(frame.x(), frame.y(), frame.width(), 245));
    cell->ok_button()->setFrame(kit::Rect(10, 140, 300, 90));
    cell->ok_button()->setTitle(kit::Bundle::main().localizedString("Use"), kit::ControlStateSelected);
    return cell;
}
