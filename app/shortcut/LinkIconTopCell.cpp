/*
 * Builds the 83-point first row once in create. It holds a 70-point icon view, left empty for the
 * page to fill on each reload, and a two-line caption taken from the main bundle's localized
 * strings.
 */
#include "shortcut/LinkIconTopCell.h"

#include "core/ui/IconImage.h"
#include "foundation/Bundle.h"
#include "ui/Label.h"

std::shared_ptr<LinkIconTopCell> LinkIconTopCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<LinkIconTopCell>(std::move(reuseIdentifier));
    cell->setFrame(kit::Rect(0, 0, 320, 83));
    cell->icon_image_ = IconImage::create(kit::Rect(10, 7, 70, 70));
    cell->contentView()->addSubview(cell->icon_image_);
    cell->top_label_ = kit::Label::create(kit::Rect(90, 20, 220, 42));
    cell->top_label_->setNumberOfLines(2);
    cell->top_label_->setFont(kit::Font::named("Helvetica-Bold", 14));
    cell->top_label_->setText(kit::Bundle::main().localizedString("Choose where the shortcut leads."));
    cell->contentView()->addSubview(cell->top_label_);
    return cell;
}
