#pragma once
// Short names for the views of the front screen: "@17". The screen dump gives each view it writes
// the next number the first time it writes it; the view keeps that number while the same
// controller is in front (its view may scroll away and come back), and the numbering starts
// again at 1 when another controller comes to the front. A number is never given to two views
// of one screen. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/View.h"
#include "ui/ViewController.h"

namespace kit::driver {

// Starts a new numbering when `front` is not the controller of the current one.
void followScreen(const std::shared_ptr<ViewController>& front);
// The view's number, given now when it has none.
int handleFor(const std::shared_ptr<View>& view);
// The view's number, if it has one.
std::optional<int> handleOf(const View& view);
// "@17" → 17; nothing for any other word.
std::optional<int> parseHandle(std::string_view word);
std::string handleText(int handle);  // 17 → "@17"
void resetHandles();

}  // namespace kit::driver
