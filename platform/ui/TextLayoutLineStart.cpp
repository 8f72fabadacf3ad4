#include "ui/TextLayoutLineStart.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace kit {
namespace {

// The whole pixel the drawing places a glyph at, from its position in user space.
Point pixelOf(cairo_t* cairo, Point position) {
    cairo_user_to_device(cairo, &position.x, &position.y);
    return {std::floor(position.x + 0.5), std::floor(position.y + 0.5)};
}

// Whether each glyph of `line` falls on the same pixel drawn alone from `alone` as drawn within
// its layout from `origin`, its baseline start `offsetX`, `offsetY` from there: each position the
// sum the engine makes, in its order.
bool samePixels(cairo_t* cairo, PangoLayoutLine* line, Point origin, int offsetX, int offsetY, Point alone) {
    int runX = 0;
    for (GSList* item = line->runs; item; item = item->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(item->data);
        if (!run->item->analysis.font || (run->item->analysis.flags & PANGO_ANALYSIS_FLAG_CENTERED_BASELINE))
            return false;
        runX += run->start_x_offset;
        const Point whole{origin.x + pango_units_to_double(offsetX + runX),
                          origin.y + pango_units_to_double(offsetY - run->y_offset)};
        const Point single{alone.x + pango_units_to_double(runX), alone.y + pango_units_to_double(-run->y_offset)};
        const PangoGlyphString* glyphs = run->glyphs;
        int glyphX = 0;
        for (int i = 0; i < glyphs->num_glyphs; glyphX += glyphs->glyphs[i++].geometry.width) {
            const PangoGlyphInfo& glyph = glyphs->glyphs[i];
            if (glyph.glyph == PANGO_GLYPH_EMPTY || glyph.glyph == (0x20 | PANGO_GLYPH_UNKNOWN_FLAG)) continue;
            if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;  // a box, drawn where it lies exactly
            const auto placed = [&](Point base) {
                const double y =
                    glyph.geometry.y_offset == 0 ? base.y : base.y + pango_units_to_double(glyph.geometry.y_offset);
                return pixelOf(cairo, {base.x + pango_units_to_double(glyphX + glyph.geometry.x_offset), y});
            };
            if (placed(whole) != placed(single)) return false;
        }
        runX += pango_glyph_string_get_width(run->glyphs) + run->end_x_offset;
    }
    return true;
}

}  // namespace

std::optional<Point> lineStart(cairo_t* cairo, PangoLayoutLine* line, Point origin, int offsetX, int offsetY) {
    constexpr double kGrid = 256;  // steps of the current point per pixel
    double deviceX = origin.x + pango_units_to_double(offsetX);
    double deviceY = origin.y + pango_units_to_double(offsetY);
    cairo_user_to_device(cairo, &deviceX, &deviceY);
    // The grid points around the start, the one the start rounds to first.
    const auto around = [](double v) {
        const double nearest = std::nearbyint(v * kGrid) / kGrid;
        const double other = nearest <= v ? std::ceil(v * kGrid) / kGrid : std::floor(v * kGrid) / kGrid;
        return std::pair{nearest, other};
    };
    const auto [nearX, otherX] = around(deviceX);
    const auto [nearY, otherY] = around(deviceY);
    for (const double x : {nearX, otherX}) {
        for (const double y : {nearY, otherY}) {
            Point start{x, y};
            cairo_device_to_user(cairo, &start.x, &start.y);
            cairo_move_to(cairo, start.x, start.y);
            cairo_get_current_point(cairo, &start.x, &start.y);
            if (samePixels(cairo, line, origin, offsetX, offsetY, start)) return start;
        }
    }
    return std::nullopt;
}

}  // namespace kit
