#pragma once
// A screen leaving its navigation stack: popped (animated) when it is on top, else taken from under
// the screens pushed on it meanwhile. Nothing without a navigation controller.
#include <memory>

namespace kit {
class ViewController;
}

void leaveNavigation(const std::shared_ptr<kit::ViewController>& screen);
