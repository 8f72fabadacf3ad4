#pragma once
// The device's screen as a person sees it: the key window's tree (ViewDrawing.h) on black, the
// status bar over its top 20 points while it shows, the shown alerts and action sheets each over a
// dimmed screen (the front-most last), and the keyboard as a grey block at its frame while a field
// holds it, with the field's accessory view on top of it.
#include <memory>

namespace kit {

class Image;

// At `scale` pixels a point: 640 × 1136 for the default 320 × 568-point model at the screen's scale.
std::shared_ptr<const Image> drawScreen(double scale);
std::shared_ptr<const Image> drawScreen();  // at the screen's scale

}  // namespace kit
