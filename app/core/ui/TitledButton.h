#pragma once
// Buttons with a title: a rounded-rect one, and a custom one drawn on artwork.
#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Image.h"

// A custom button on the artwork named `picture`, its title white as the artwork is dark.
inline std::shared_ptr<kit::Button> artworkButton(kit::Rect frame, const std::string& picture,
                                                  const std::string& title = "") {
    auto button = kit::Button::create(kit::ButtonType::Custom, frame);
    button->setBackgroundImage(kit::Image::imageNamed(picture));
    button->setTitleColor(kit::Color::white());
    button->setTitle(title);
    return button;
}

// A rounded-rect button with a title, added to `parent`, whose touch-up calls `action` on `target`.

template <class T>
std::shared_ptr<kit::Button> addTitledButton(kit::View& parent, kit::Rect frame, const std::string& title,
                                             const std::shared_ptr<T>& target, void (T::*action)(kit::Button&)) {
    auto button = kit::Button::create(kit::ButtonType::RoundedRect, frame);
    button->setTitle(title);
    button->addTarget(target, action, kit::ControlEventTouchUpInside);
    parent.addSubview(button);
    return button;
}
