#pragma once
// The bar above the keyboard of the forms: a clear 320 x 40 view with a 60 x 35 close button at
// (250, 5) showing "keyboard_closebutton.png", whose touch-up calls `action` on `target`.
#include <memory>

#include "ui/Button.h"
#include "ui/View.h"

std::shared_ptr<kit::View> keyboardCloseBar(std::shared_ptr<kit::Button>& closeButton);

template <class T>
std::shared_ptr<kit::View> makeKeyboardCloseBar(const std::shared_ptr<T>& target, void (T::*action)(kit::Button&)) {
    std::shared_ptr<kit::Button> close;
    auto bar = keyboardCloseBar(close);
    close->addTarget(target, action, kit::ControlEventTouchUpInside);
    return bar;
}
