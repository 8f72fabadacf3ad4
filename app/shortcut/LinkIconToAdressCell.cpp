/*
 * Builds a 320 by 85 row once, in create, adding each view to the content view in turn so that
 * later views draw above earlier ones: shadow, icon, title, description, the hidden badge and a
 * bottom rule. The page fills the title, description and picture of each row through the accessors
 * and decides whether the badge is visible.
 */
#include "shortcut/LinkIconToAdressCell.h"

#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

std::shared_ptr<LinkIconToAdressCell> LinkIconToAdressCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<LinkIconToAdressCell>(std::move(reuseIdentifier));
    cell->setFrame(kit::Rect(0, 0, 320, 85));
    const auto content = cell->contentView();
    // The 69-point shadow starts 2 points before the 65-point icon on each side, so it frames the
    // icon evenly.
    cell->icon_shadow_ = kit::ImageView::create(kit::Rect(8, 8, 69, 69));
    cell->icon_shadow_->setImage(kit::Image::imageNamed("link_icon_shadow.png"));
    content->addSubview(cell->icon_shadow_);
    cell->default_icon_image_ = kit::ImageView::create(kit::Rect(10, 10, 65, 65));
    content->addSubview(cell->default_icon_image_);
    cell->icon_title_label_ = kit::Label::create(kit::Rect(88, 10, 200, 24));
    cell->icon_title_label_->setFont(kit::Font::named("Helvetica-Bold", 16));
    content->addSubview(cell->icon_title_label_);
    cell->icon_description_ = kit::Label::create(kit::Rect(88, 34, 220, 42));
    cell->icon_description_->setFont(kit::Font::named("Helvetica", 11));
    cell->icon_description_->setNumberOfLines(0);
    content->addSubview(cell->icon_description_);
    // Added after the icon, so it overlaps the icon's top-left corner; it stays hidden until the
    // page shows it.
    cell->new_badge_forsearch_ = kit::ImageView::create(kit::Rect(4, 2, 36, 20));
    cell->new_badge_forsearch_->setImage(kit::Image::imageNamed("new_badge.png"));
    cell->new_badge_forsearch_->setHidden(true);
    content->addSubview(cell->new_badge_forsearch_);
    // A 2-point rule at y 83 fills the last two points of the 85-point row.
    cell->cell_line_ = kit::ImageView::create(kit::Rect(0, 83, 320, 2));
    cell->cell_line_->setImage(kit::Image::imageNamed("cell_line.png"));
    content->addSubview(cell->cell_line_);
    return cell;
}
