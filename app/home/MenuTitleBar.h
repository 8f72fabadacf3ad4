#pragma once
// The title bar that the home screen's menu rows and plain menu views share: the bar
// "top_menu_bar.png" at (0, 0, width, 40), the arrow at (6, 10, 21, 21), the all button
// "top_to_all.png" titled "All" (what its picture reads) 44 × 33 at the bar's right end
// (x = width − 45, y 3), tagged 16, and the title label at (32, 10, 205, 21) in the bold system
// font 17, white on clear. The parts are made here; their owners place them in their own order.
#include <memory>

#include "home/HomeRowTarget.h"

namespace kit {
class Button;
class ImageView;
class Label;
}  // namespace kit

namespace menu_title_bar {

inline constexpr int kAllButtonTag = 16;

std::shared_ptr<kit::ImageView> makeBar(double width);
std::shared_ptr<kit::ImageView> makeArrow(const char* image);
std::shared_ptr<kit::Button> makeAllButton(double width);
std::shared_ptr<kit::Label> makeTitleLabel();
// The all button sends `action` to `mainView` on touch-up-inside, in place of what it sent before.
void wireAllButton(kit::Button& allButton, const std::shared_ptr<HomeRowTarget>& mainView,
                   HomeRowTarget::Action action);

}  // namespace menu_title_bar
