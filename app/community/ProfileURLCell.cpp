/*
 * Builds the web-address row: a 320-wide, 37-high cell with one left-aligned button, 300 wide and
 * inset 10 from the left, whose title the page sets to the address.
 */
#include "community/ProfileURLCell.h"

#include "ui/Button.h"
#include "ui/Label.h"

ProfileURLCell::ProfileURLCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame(kit::Rect(0, 0, 320, 37));
}

std::shared_ptr<ProfileURLCell> ProfileURLCell::create() {
    auto cell = std::shared_ptr<ProfileURLCell>(new ProfileURLCell());
    cell->url_button_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(10, 5, 300, 27));
    // Left alignment starts a short address at the button's left edge instead of centring it.
    cell->url_button_->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    cell->url_button_->titleLabel()->setFont(kit::Font::named("Helvetica", 13));
    cell->url_button_->setTitleColor(kit::Color::rgba(0, 0, 238 / 255.0), kit::ControlStateNormal);
    cell->contentView()->addSubview(cell->url_button_);
    return cell;
}
