#pragma once
// The one way text is laid out, for measuring (TextMetrics.h) and for drawing (Canvas.h) alike:
// the same fonts, the same options (no hinting, glyphs at unrounded positions, so a layout is as
// wide at any scale), the same line breaking (at word boundaries, between characters only where a
// word is wider than the line or with character wrap; never a hyphen inserted).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Geometry.h"
#include "ui/Font.h"
#include "ui/TextAlignment.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;
typedef struct _cairo cairo_t;

namespace kit {

enum class LineBreakMode;

inline constexpr double kTextTolerance = 1e-6;  // points by which extents may pass a limit and still fit

// Lays out `text` in place of the layout's text, malformed bytes as "?". Each line end (LineEnds.h)
// ends a line, and starts one after it even at the end of the text. Each paragraph runs in the
// direction of its first character of type L, R or AL, what an isolate holds skipped up to its
// matching PDI or the paragraph's end, embeddings and overrides no strong characters; left to
// right when it has none (the bidirectional algorithm's P2 and P3). Embeddings, overrides and
// isolates within a paragraph are the engine's to apply. The layout's text holds a mark of that
// direction (U+200E, U+200F) at the start of the first paragraph and of each paragraph whose
// direction the engine would read otherwise, so its offsets are the text's but for the marks
// before them. It shows the text as it shows the text with such a mark written at the start of
// every paragraph: no line breaks between the marks that start a paragraph (the text's own too)
// and the character after them.
void setLayoutText(PangoLayout* layout, std::string_view text);
// The offset into the text of an offset into the layout's text, and back (a mark's is the offset
// of the paragraph it starts).
std::size_t textOffset(PangoLayout* layout, std::size_t layoutOffset);
std::size_t layoutOffset(PangoLayout* layout, std::size_t textOffset);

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

// A text laid out once for all who measure, show or draw it while it stays the same: layouts of
// this thread's text context, never changed, and its lines. Mostly one layout holds the whole text;
// a long wrapped text that an earlier one begins alike may keep that one's leading lines and lay
// out only the rest (see laidText), then its lines come from several layouts.
class LaidText {
public:
    LaidText(PangoLayout* layout, std::string_view text, const Font& font, double width, LineBreakMode mode,
             TextAlignment alignment);  // takes the layout over
    // The first `kept` lines of `earlier`, then `rest`, a layout of the text from where they end.
    LaidText(const LaidText& earlier, std::size_t kept, PangoLayout* rest, std::string_view text);
    ~LaidText();
    LaidText(const LaidText&) = delete;
    LaidText& operator=(const LaidText&) = delete;

    const std::vector<LaidLine>& lines() const { return lines_; }
    // One layout of the whole text, made when first asked for where the lines come from several.
    PangoLayout* layout() const;
    // The size the lines take together, as a layout's logical extents give it.
    Size logicalSize() const;
    // Draws the lines with the top left corner of the text at the current point, the pixels the
    // layout of the whole text draws (through that layout where a line drawn alone would cover
    // others: TextLayoutLineStart.h).
    void draw(cairo_t* cairo) const;

private:
    // Where a line lies in its layout, in the layout engine's units.
    struct Spot {
        PangoLayout* layout;  // holds the line
        PangoLayoutLine* line;
        int x;
        int width;
        int height;
        int baseline;  // below the line's top
    };
    void takeLines(PangoLayout* layout, std::size_t offset);
    bool isOneLayout() const;

    std::string text_;
    Font font_;
    double width_;
    LineBreakMode mode_;
    TextAlignment alignment_;
    std::vector<PangoLayout*> layouts_;  // each held once
    std::vector<LaidLine> lines_;
    std::vector<Spot> spots_;
    mutable PangoLayout* whole_ = nullptr;
};
// `text` in `font`, wrapped within `width` points when it is positive, else broken only at line
// ends; malformed bytes show as "?". The thread keeps the last few by what shapes them (text, font,
// width and, with a width, the wrapping and the alignment), so a text is laid out once however
// often it is measured and drawn. A wrapped text whose leading bytes a kept one of the same shape
// shares keeps that one's lines up to one that starts as it would in the whole text whatever came
// before (a text running left to right only, a line starting with a letter after a space, with a
// letter inside a word wrapped between characters or with an ideographic letter after another),
// and lays out only the rest: a keystroke at the end of a long text, even of one long word, lays
// out its last lines, not the whole. Elsewhere it is laid out whole, so that its lines, sizes and
// pixels are the whole text's.
std::shared_ptr<const LaidText> laidText(std::string_view text, const Font& font, double width, LineBreakMode mode,
                                         TextAlignment alignment = TextAlignment::Left);

// How many times this thread has laid a text out, and how many bytes it laid out: for tests that
// check a text is laid out no more often, and no more of it, than it must be.
std::size_t textLayoutCount();
std::size_t textBytesLaidOut();

}  // namespace kit
