#pragma once
// What of a text a box shows, as one layout: the layout engine wraps it within the box's width
// (unwrapped for one line), keeps the lines that fit (TextMetrics.h) and cuts the last one kept,
// the ellipsis placed by the engine. The same layout gives the text that shows (textShown, the
// screen dump) and is what a canvas draws.
//  - Nothing is cut when every line fits: the layout is the whole text's, shared with its measure
//    (TextLayout.h laidText).
//  - The wrapping modes drop the lines below the last one kept; Clip keeps of that line the
//    characters wholly within the width.
//  - The truncating modes cut the rest of the last kept line, up to its line end (LineEnds.h),
//    into that line, within its paragraph: each paragraph runs in its own direction, as in the
//    whole text (TextLayout.h). With lines below it, the line ends with "…" (starts with it for
//    the head mode), cut further when that does not fit. No space stays before an ellipsis that
//    ends a line. The cut line, laid again, fits the width (letters of a joined script cut within
//    a word take their wider end forms: it is cut further), and is laid as the whole text is, one
//    line unbounded: a right-to-left cut lies in the box as a left-to-right one does.
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Geometry.h"
#include "ui/Font.h"
#include "ui/TextAlignment.h"
#include "ui/TextMetrics.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace kit {

class LaidText;

class ShownText {
public:
    // `text` in a box of `bounds` with at most `numberOfLines` lines (0: no limit; 1: one line, not
    // wrapped).
    ShownText(std::string_view text, const Font& font, Size bounds, int numberOfLines, LineBreakMode mode,
              TextAlignment alignment = TextAlignment::Left);
    ~ShownText();
    ShownText(const ShownText&) = delete;
    ShownText& operator=(const ShownText&) = delete;

    const std::string& text() const { return shown_; }
    // The size of what shows, as a layout's logical extents give it.
    Size logicalSize() const;
    // Draws what shows with its top left corner at the current point.
    void draw(cairo_t* cairo) const;

private:
    struct KeptLines {
        std::size_t all;
        std::size_t inParagraph;  // of those, the lines of the last one's paragraph
    };
    void truncate(std::string_view before, std::size_t paragraph, std::string_view rest, bool more, double width,
                  KeptLines lines, LineBreakMode mode);

    std::shared_ptr<const LaidText> whole_;
    PangoLayout* cut_ = nullptr;  // its own layout once something is cut
    std::string shown_;
};

}  // namespace kit
