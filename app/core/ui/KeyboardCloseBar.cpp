/*
 * Builds a clear 320 × 40 bar with a close button at its right end and hands the button back
 * through `closeButton`, for the caller to wire.
 */
#include "core/ui/KeyboardCloseBar.h"

#include "foundation/Bundle.h"
#include "ui/Image.h"

std::shared_ptr<kit::View> keyboardCloseBar(std::shared_ptr<kit::Button>& closeButton) {
    auto bar = kit::View::create(kit::Rect(0, 0, 320, 40));
    bar->setBackgroundColor(kit::Color::clear());
    closeButton = kit::Button::create(kit::ButtonType::Custom, kit::Rect(250, 5, 60, 35));
    closeButton->setBackgroundImage(kit::Image::imageNamed("keyboard_closebutton.png"));
    closeButton->setAccessibilityLabel(kit::Bundle::main().localizedString("Close the keyboard"));
    bar->addSubview(closeButton);
    return bar;
}
