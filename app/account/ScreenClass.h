#pragma once
// A class of screens, as a test on a controller: what a screen names when it asks another to come
// back to it (setBackClass).
#include <functional>

#include "ui/ViewController.h"

using ScreenClass = std::function<bool(const kit::ViewController&)>;

template <class T>
ScreenClass screenClass() {
    return [](const kit::ViewController& controller) { return dynamic_cast<const T*>(&controller) != nullptr; };
}
