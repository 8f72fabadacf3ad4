/*
 * Builds the "View more" row in code: a 320 by 98 cell under the "MORE_LOAD" identifier holding
 * one custom button, with a localized title over its background image.
 */
#include "community/IconListViewMoreCell.h"

#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/Image.h"

std::shared_ptr<IconListViewMoreCell> IconListViewMoreCell::create() {
    auto cell = std::shared_ptr<IconListViewMoreCell>(
        new IconListViewMoreCell(kit::TableViewCellStyle::Default, kReuseIdentifier));
    cell->setFrame(kit::Rect(0, 0, 320, 98));
    auto button = kit::Button::create(kit::ButtonType::Custom);
    // The button leaves 20 points on each side (20 + 280 + 20 = 320) and 24 above and below (24 +
    // 50 + 24 = 98).
    button->setFrame(kit::Rect(20, 24, 280, 50));
    button->setTitle(kit::Bundle::main().localizedString("View more"), kit::ControlStateNormal);
    button->setBackgroundImage(kit::Image::imageNamed("view_more_button.png"), kit::ControlStateNormal);
    cell->addSubview(button);
    cell->view_more_button_ = std::move(button);
    return cell;
}
