#pragma once
// The view tree drawn as the platform's screen shows it. A view draws its background colour
// (rounded by its layer's corner radius), then what its class shows (ViewPainters.h), then its
// subviews in order (by their layers' z position first) moved by its bounds' origin (a scroll
// view's content offset) and cut to its bounds when it clips (clipsToBounds, a layer that masks,
// and every scroll view), then its layer's border. A hidden view or one of alpha 0 draws nothing; a
// translucent one is composed on its own and laid down at its alpha. The alerts and sheets on the
// list of shown choices are left to the screen (ScreenDrawing.h), which draws them over the rest.
#include <memory>

#include "foundation/Geometry.h"

namespace kit {

class Canvas;
class Image;
class View;

// `area` of the root's own coordinates (its frame's origin at 0, 0) as a picture of area × scale
// pixels; what lies outside the area is cut, and what nothing covers stays transparent.
std::shared_ptr<const Image> drawView(const View& root, Rect area, double scale);
std::shared_ptr<const Image> drawView(const View& root, double scale);  // its bounds' size

// `view` and its subviews at its frame in the canvas's current coordinates.
void drawView(Canvas& canvas, const View& view);

}  // namespace kit
