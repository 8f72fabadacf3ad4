#pragma once
// Where a line of a layout, drawn alone, covers the pixels it covers drawn within its layout. A
// line drawn alone starts at the current point, which the drawing keeps to a grid of 1/256 of a
// pixel; its layout places it off that grid wherever its offset falls between the grid's steps.
// A line drawn alone from a grid point near its start covers the same pixels when every glyph
// rounds to the same pixel. That rests on the image backend drawing each glyph at the whole pixel
// nearest its position (in a font of at most 10240 pixels, far above any text on the screen: it
// fills larger glyphs as shapes where they lie); where it does not, a line drawn alone covers
// other pixels than within its layout, and this test fails:
// TextLayoutContinuationTest.TheImageBackendPlacesEachGlyphOnAWholePixel.
#include <optional>

#include "foundation/Geometry.h"

typedef struct _PangoLayoutLine PangoLayoutLine;
typedef struct _cairo cairo_t;

namespace kit {

// The point (user space) from which `line`, drawn alone, covers the pixels it covers when its
// layout is drawn from `origin` with the line's baseline start `offsetX`, `offsetY` (the engine's
// units) from there; none where no grid point near the start does (a glyph near a pixel's edge, a
// box drawn for a glyph the font lacks). Leaves the current point anywhere.
std::optional<Point> lineStart(cairo_t* cairo, PangoLayoutLine* line, Point origin, int offsetX, int offsetY);

}  // namespace kit
