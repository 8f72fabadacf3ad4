#include "ui/TextMetrics.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/TextLayout.h"

namespace kit {
namespace {

constexpr double kEpsilon = 1e-6;
constexpr const char* kEllipsis = "\u2026";

TextMeasurer& customMeasurer() {
    static TextMeasurer instance;
    return instance;
}

double points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

// A laid-out line: the bytes [begin, end) of the text, without the "\n" that ends it.
struct Line {
    std::size_t begin;
    std::size_t end;
    double width;
    double height;
};

double widthOf(std::string_view text, const Font& font) {
    PangoLayout* layout = newTextLayout(measuringContext(), text, font, 0, LineBreakMode::Clip);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return points(logical.width);
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::vector<Line> linesOf(std::string_view text, const Font& font, double width, LineBreakMode mode) {
    PangoLayout* layout = newTextLayout(measuringContext(), text, font, width, mode);
    std::vector<Line> lines;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const auto begin = static_cast<std::size_t>(line->start_index);
        const std::size_t end = begin + static_cast<std::size_t>(line->length);
        // The spaces where a line wraps take no width.
        std::size_t inked = end;
        while (inked > begin && isSpace(text[inked - 1])) --inked;
        const double lineWidth =
            inked < end && end < text.size() && text[end] != '\n' ? widthOf(text.substr(begin, inked - begin), font)
                                                                   : points(logical.width);
        lines.push_back({begin, end, lineWidth, points(logical.height)});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    return lines;
}

// How many of the lines lie wholly within `height` points (at least one), at most `maxLines` (0: any).
std::size_t linesKept(const std::vector<Line>& lines, double height, int maxLines) {
    std::size_t kept = 0;
    double used = 0;
    for (const Line& line : lines) {
        if (maxLines > 0 && kept == static_cast<std::size_t>(maxLines)) break;
        if (kept > 0 && used + line.height > height + kEpsilon) break;
        used += line.height;
        ++kept;
    }
    return std::max<std::size_t>(kept, 1);
}

// The byte offsets in `text` where a cut leaves whole characters (clusters), from 0 to its size.
std::vector<std::size_t> cutsOf(std::string_view text, const Font& font) {
    PangoLayout* layout = newTextLayout(measuringContext(), text, font, 0, LineBreakMode::Clip);
    int count = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &count);
    const char* laid = pango_layout_get_text(layout);
    std::vector<std::size_t> cuts;
    const char* at = laid;
    for (int i = 0; i < count; ++i) {
        if (attributes[i].is_cursor_position || i == 0 || i == count - 1)
            cuts.push_back(static_cast<std::size_t>(at - laid));
        if (i < count - 1) at = g_utf8_next_char(at);
    }
    g_object_unref(layout);
    return cuts;
}

// The most cuts `take(n)` can take (from 0 to last) while `fits` holds; `fits(0)` is assumed.
template <class Fits>
std::size_t mostThatFit(std::size_t last, Fits fits) {
    std::size_t low = 0, high = last;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(middle)) low = middle;
        else high = middle - 1;
    }
    return low;
}

// `rest` shortened around "…" to `width` points as `mode` cuts it.
std::string truncated(std::string_view rest, const Font& font, double width, LineBreakMode mode) {
    const std::vector<std::size_t> cuts = cutsOf(rest, font);
    const std::size_t last = cuts.size() - 1;
    const auto front = [&](std::size_t n) { return std::string(rest.substr(0, cuts[n])); };
    const auto back = [&](std::size_t n) { return std::string(rest.substr(cuts[last - n])); };
    const auto fits = [&](const std::string& candidate) { return widthOf(candidate, font) <= width + kEpsilon; };
    if (mode == LineBreakMode::Clip) return front(mostThatFit(last, [&](std::size_t n) { return fits(front(n)); }));
    if (mode == LineBreakMode::TruncateHead)
        return kEllipsis + back(mostThatFit(last, [&](std::size_t n) { return fits(kEllipsis + back(n)); }));
    if (mode == LineBreakMode::TruncateMiddle) {
        const double half = (width + widthOf(kEllipsis, font)) / 2;
        const std::size_t head = mostThatFit(last, [&](std::size_t n) {
            return widthOf(front(n) + kEllipsis, font) <= half + kEpsilon;
        });
        const std::string kept = front(head) + kEllipsis;
        return kept + back(mostThatFit(last - head, [&](std::size_t n) { return fits(kept + back(n)); }));
    }
    std::string head = front(mostThatFit(last, [&](std::size_t n) { return fits(front(n) + kEllipsis); }));
    while (!head.empty() && (head.back() == ' ' || head.back() == '\t')) head.pop_back();  // no space before "…"
    return head + kEllipsis;
}

Size engineSize(std::string_view text, const Font& font, Size constraint, LineBreakMode mode, int numberOfLines) {
    if (text.empty() || font.pointSize <= 0) return {0, 0};
    const auto lines = linesOf(text, font, constraint.width, mode);
    const std::size_t kept = linesKept(lines, constraint.height, numberOfLines);
    double widest = 0, height = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        widest = std::max(widest, lines[i].width);
        height += lines[i].height;
    }
    const double width = std::ceil(widest - kEpsilon);
    return {std::max(0.0, std::min(width, constraint.width)), std::ceil(height - kEpsilon)};
}

}  // namespace

std::string textShown(std::string_view text, const Font& font, Size bounds, int numberOfLines, LineBreakMode mode) {
    if (text.empty() || font.pointSize <= 0) return std::string(text);
    const double limit = bounds.width;
    const auto lines = linesOf(text, font, numberOfLines == 1 ? kUnlimitedExtent : limit, mode);
    const std::size_t kept = linesKept(lines, bounds.height, numberOfLines);
    const bool overflows = std::any_of(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(kept),
                                       [limit](const Line& line) { return line.width > limit + kEpsilon; });
    if (kept == lines.size() && !overflows) return std::string(text);

    const Line& lastLine = lines[kept - 1];
    std::string shown(text.substr(0, lastLine.begin));
    if (mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharacterWrap)
        return shown + std::string(text.substr(lastLine.begin, lastLine.end - lastLine.begin));
    if (mode == LineBreakMode::Clip)
        return shown + truncated(text.substr(lastLine.begin, lastLine.end - lastLine.begin), font, limit, mode);
    // The truncating modes shorten the rest of the last line's paragraph.
    const std::size_t paragraphEnd = std::min(text.find('\n', lastLine.begin), text.size());
    return shown + truncated(text.substr(lastLine.begin, paragraphEnd - lastLine.begin), font, limit, mode);
}

Size sizeWithFont(std::string_view text, const Font& font, Size constraint, LineBreakMode mode, int numberOfLines) {
    if (const auto& custom = customMeasurer()) {
        if (auto size = custom(text, font, constraint, mode)) return *size;
    }
    return engineSize(text, font, constraint, mode, numberOfLines);
}

void setTextMeasurer(TextMeasurer measurer) { customMeasurer() = std::move(measurer); }

}  // namespace kit
