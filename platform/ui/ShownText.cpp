#include "ui/ShownText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "ui/LineEnds.h"
#include "ui/TextLayout.h"

namespace kit {
namespace {

constexpr std::string_view kEllipsis = "\u2026";
constexpr int kMostCuts = 12;  // cuts of a text whose letters, joined anew, widen it

bool isSpace(char c) { return c == ' ' || c == '\t'; }

int units(double points) {
    constexpr double kWidest = static_cast<double>(INT_MAX / PANGO_SCALE - 1);
    return static_cast<int>(std::lround(std::clamp(points, 0.0, kWidest) * PANGO_SCALE));
}

// The index of the first of the lines laid out that lies in the paragraph of line `index`.
std::size_t paragraphStart(const LaidText& laid, std::size_t index) {
    while (index > 0 && !pango_layout_get_line_readonly(laid.layout(), static_cast<int>(index))->is_paragraph_start)
        --index;
    return index;
}

PangoEllipsizeMode ellipsisOf(LineBreakMode mode) {
    if (mode == LineBreakMode::TruncateHead) return PANGO_ELLIPSIZE_START;
    if (mode == LineBreakMode::TruncateMiddle) return PANGO_ELLIPSIZE_MIDDLE;
    return PANGO_ELLIPSIZE_END;
}

// What the last line of a layout of `text` shows, in the order of the text; the run the engine
// elided is "…".
std::string lastLineShown(PangoLayout* layout, std::string_view text) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, pango_layout_get_line_count(layout) - 1);
    std::vector<const PangoItem*> items;
    for (GSList* run = line->runs; run; run = run->next) items.push_back(static_cast<PangoGlyphItem*>(run->data)->item);
    std::sort(items.begin(), items.end(), [](const PangoItem* a, const PangoItem* b) { return a->offset < b->offset; });
    std::string shown;
    for (const PangoItem* item : items) {
        if (item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) {
            shown.append(kEllipsis);
            continue;
        }
        const std::size_t begin = textOffset(layout, static_cast<std::size_t>(item->offset));
        shown.append(text.substr(begin, textOffset(layout, static_cast<std::size_t>(item->offset + item->length)) - begin));
    }
    return shown;
}

// The end of the characters of the layout's line `index` (its bytes `laid`) that lie wholly within
// `width` points.
std::size_t clipped(PangoLayout* layout, int index, const LaidLine& laid, double width) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, index);
    int count = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &count);
    const char* text = pango_layout_get_text(layout);
    const std::size_t begin = layoutOffset(layout, laid.begin);
    auto character = static_cast<int>(g_utf8_pointer_to_offset(text, text + begin));
    std::size_t cut = begin;
    for (const char* at = text + begin; at < text + layoutOffset(layout, laid.end);) {
        const char* last = at;
        at = g_utf8_next_char(at);
        if (++character < count && !attributes[character].is_cursor_position) continue;
        int x = 0;
        pango_layout_line_index_to_x(line, static_cast<int>(last - text), TRUE, &x);
        if (static_cast<double>(x) / PANGO_SCALE > width + kTextTolerance) break;
        cut = static_cast<std::size_t>(at - text);
    }
    return textOffset(layout, cut);
}

}  // namespace

ShownText::ShownText(std::string_view text, const Font& font, Size bounds, int numberOfLines, LineBreakMode mode,
                     TextAlignment alignment)
    : whole_(laidText(text, font, numberOfLines == 1 ? 0 : bounds.width, mode, alignment)), shown_(text) {
    if (text.empty() || font.pointSize <= 0) return;
    const std::vector<LaidLine>& lines = whole_->lines();
    const std::size_t kept = linesKept(lines, bounds.height, numberOfLines);
    const bool overflows = std::any_of(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(kept),
                                       [&](const LaidLine& line) { return line.width > bounds.width + kTextTolerance; });
    if (kept == lines.size() && !overflows) return;

    const LaidLine& last = lines[kept - 1];
    const std::string_view before = text.substr(0, last.begin);
    cut_ = pango_layout_copy(whole_->layout());
    if (mode == LineBreakMode::Clip || mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharacterWrap) {
        const std::size_t end = mode == LineBreakMode::Clip
                                    ? clipped(whole_->layout(), static_cast<int>(kept - 1), last, bounds.width)
                                    : last.end;
        shown_ = text.substr(0, end);
        setLayoutText(cut_, shown_);
        return;
    }
    const std::size_t end = nextLineEnd(text, last.begin);
    const std::size_t paragraph = paragraphStart(*whole_, kept - 1);
    truncate(before, lines[paragraph].begin, text.substr(last.begin, end - last.begin), end < text.size(),
             bounds.width, {kept, kept - paragraph}, mode);
}

ShownText::~ShownText() {
    if (cut_) g_object_unref(cut_);
}

Size ShownText::logicalSize() const {
    if (!cut_) return whole_->logicalSize();
    PangoRectangle logical;
    pango_layout_get_extents(cut_, nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

void ShownText::draw(cairo_t* cairo) const {
    if (cut_) pango_cairo_show_layout(cairo, cut_);
    else whole_->draw(cairo);
}

// The engine cuts `rest`, the rest of the last line up to its line end, into the last of the
// lines kept; `more`: lines follow, which are dropped. It cuts within the paragraph of that line
// alone (from `paragraph` in `before`), whose own lines it counts, so that the paragraph takes its
// direction from its own letters, and those above it keep theirs.
void ShownText::truncate(std::string_view before, std::size_t paragraph, std::string_view rest, bool more, double width,
                         KeptLines lines, LineBreakMode mode) {
    PangoEllipsizeMode ellipsis = ellipsisOf(mode);
    std::string whole(before.substr(paragraph));  // the paragraph from its start
    if (more && ellipsis == PANGO_ELLIPSIZE_START) whole.append(kEllipsis);
    whole.append(rest);
    if (more && ellipsis != PANGO_ELLIPSIZE_START) {
        whole.append(kEllipsis);
        ellipsis = PANGO_ELLIPSIZE_END;
    }
    const int laidWidth = pango_layout_get_width(cut_);
    pango_layout_set_ellipsize(cut_, ellipsis);
    pango_layout_set_height(cut_, -static_cast<int>(lines.inParagraph));
    // The engine widens the ellipsis it places to the room it cuts, and shapes the letters beside
    // the cut as they join within the whole text. The layout holds the cut text, its ellipsis a
    // character as wide as any, its letters joined anew; when that is wider than the box (a cut
    // within a word of a joined script), the engine cuts again within as much less room.
    std::string last;
    double room = width;
    double step = 0;  // doubled each time: a letter drops once the room passes its edge
    for (int cut = 0; cut < kMostCuts; ++cut) {
        setLayoutText(cut_, whole);
        pango_layout_set_width(cut_, units(room));
        last = lastLineShown(cut_, whole);
        if (ellipsis == PANGO_ELLIPSIZE_END && last.ends_with(kEllipsis)) {
            std::size_t kept = last.size() - kEllipsis.size();
            while (kept > 0 && isSpace(last[kept - 1])) --kept;
            last.replace(kept, std::string::npos, kEllipsis);
        }
        setLayoutText(cut_, last);  // the last line alone, measured unbounded
        pango_layout_set_width(cut_, -1);
        PangoRectangle logical;
        pango_layout_get_extents(cut_, nullptr, &logical);
        const double over = static_cast<double>(logical.width) / PANGO_SCALE - width;
        if (over <= kTextTolerance || room <= 0) break;
        step = std::max(2 * step, over);
        room -= step;
    }
    // Laid within the width the whole text was laid in: one line unbounded, so that it lies at the
    // layout's left edge in any script, as the whole does. No paragraph holds more lines than are
    // kept, so none but one the width would wrap further is cut again.
    const std::string laid = std::string(before) + last;
    setLayoutText(cut_, laid);
    pango_layout_set_width(cut_, laidWidth);
    pango_layout_set_height(cut_, -static_cast<int>(lines.all));
    shown_ = std::string(before) + lastLineShown(cut_, laid);
}

}  // namespace kit
