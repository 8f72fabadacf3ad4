#pragma once
// The one way text is laid out, for measuring (TextMetrics.h) and for drawing (Canvas.h) alike:
// the same fonts, the same options (no hinting, glyphs at unrounded positions, so a layout is as
// wide at any scale), the same line breaking (at word boundaries, between characters only where a
// word is wider than the line or with character wrap; never a hyphen inserted).
#include <cstddef>
#include <string_view>
#include <vector>

#include "ui/Font.h"
#include "ui/TextAlignment.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace kit {

enum class LineBreakMode;

inline constexpr double kTextTolerance = 1e-6;  // points by which extents may pass a limit and still fit

// Sets the options every text context shares.
void prepareTextContext(PangoContext* context);
// This thread's context for measuring.
PangoContext* measuringContext();

// A new layout (the caller unrefs it) of `text` in `font`: wrapped within `width` points when it
// is positive, else broken only at "\n". Malformed bytes show as "?".
PangoLayout* newTextLayout(PangoContext* context, std::string_view text, const Font& font, double width,
                           LineBreakMode mode, TextAlignment alignment = TextAlignment::Left);
// Lays out `text` in place of the layout's text, malformed bytes as "?".
void setLayoutText(PangoLayout* layout, std::string_view text);

// A laid-out line: the bytes [begin, end) of the layout's text, without the break that ends it, and
// its size in points; the spaces where a line wraps take no width.
struct LaidLine {
    std::size_t begin;
    std::size_t end;
    double width;
    double height;
};
std::vector<LaidLine> laidLines(PangoLayout* layout);
// How many of `lines` lie wholly within `height` points (at least one), at most `maxLines` (0: any).
std::size_t linesKept(const std::vector<LaidLine>& lines, double height, int maxLines);

}  // namespace kit
