#pragma once
// A rounded-rect button with a title, added to `parent`, whose touch-up calls `action` on `target`.
#include <memory>
#include <string>

#include "ui/Button.h"

template <class T>
std::shared_ptr<kit::Button> addTitledButton(kit::View& parent, kit::Rect frame, const std::string& title,
                                             const std::shared_ptr<T>& target, void (T::*action)(kit::Button&)) {
    auto button = kit::Button::create(kit::ButtonType::RoundedRect, frame);
    button->setTitle(title);
    button->addTarget(target, action, kit::ControlEventTouchUpInside);
    parent.addSubview(button);
    return button;
}
