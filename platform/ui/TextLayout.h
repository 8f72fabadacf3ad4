#pragma once
// The one way text is laid out, for measuring (TextMetrics.h) and for drawing (Canvas.h) alike:
// the same fonts, the same options (no hinting, glyphs at unrounded positions, so a layout is as
// wide at any scale), the same line breaking (at word boundaries, between characters only where a
// word is wider than the line or with character wrap; never a hyphen inserted).
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/Font.h"
#include "ui/TextAlignment.h"

typedef struct _PangoLayout PangoLayout;

namespace kit {

enum class LineBreakMode;

inline constexpr double kTextTolerance = 1e-6;  // points by which extents may pass a limit and still fit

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
// How many of `lines` lie wholly within `height` points (at least one), at most `maxLines` (0: any).
std::size_t linesKept(const std::vector<LaidLine>& lines, double height, int maxLines);

// A text laid out once for all who measure, show or draw it while it stays the same: a layout of
// this thread's text context, never changed, and its lines.
class LaidText {
public:
    explicit LaidText(PangoLayout* layout);  // takes the layout over
    ~LaidText();
    LaidText(const LaidText&) = delete;
    LaidText& operator=(const LaidText&) = delete;

    PangoLayout* layout() const { return layout_; }
    const std::vector<LaidLine>& lines() const { return lines_; }

private:
    PangoLayout* layout_;
    std::vector<LaidLine> lines_;
};
// `text` in `font`, wrapped within `width` points when it is positive, else broken only at "\n";
// malformed bytes show as "?". The thread keeps the last few by what shapes them (text, font,
// width and, with a width, the wrapping and the alignment), so a text is laid out once however
// often it is measured and drawn.
std::shared_ptr<const LaidText> laidText(std::string_view text, const Font& font, double width, LineBreakMode mode,
                                         TextAlignment alignment = TextAlignment::Left);

// How many times this thread has laid a text out: for tests that check a text is laid out no more
// often than it must be.
std::size_t textLayoutCount();

}  // namespace kit
