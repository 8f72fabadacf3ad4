#include "ui/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/TextUnits.h"

namespace kit {
namespace {

constexpr double kEpsilon = 1e-9;

TextMeasurer& customMeasurer() {
    static TextMeasurer instance;
    return instance;
}

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool isZeroWidth(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

struct Glyph {
    double advance;  // in ems
    bool space;
    bool wide;
};

Glyph glyphOf(char32_t c, double boldFactor) {
    if (c == ' ' || c == '\t') return {0.5 * boldFactor, true, false};
    if (isZeroWidth(c)) return {0, false, false};
    if (c < 0x7F) return {0.5 * boldFactor, false, false};
    if (isWide(c)) return {1.0 * boldFactor, false, true};
    return {0.6 * boldFactor, false, false};
}

// A laid-out line: the characters [begin, end) of the text, without the spaces where it breaks,
// and its width in ems.
struct Line {
    std::size_t begin;
    std::size_t end;
    double width;
};

// Fills lines of at most `limit` ems; pushes each finished line to `lines`.
class LineFiller {
public:
    LineFiller(double limit, std::size_t start, std::vector<Line>& lines)
        : limit_(limit), lines_(lines), begin_(start), end_(start) {}

    // Puts the run [begin, end) that must stay whole on this line, or on the next when it does not fit here.
    void place(std::size_t begin, std::size_t end, double width) {
        if (hasContent_ && line_ + pending_ + width > limit_ + kEpsilon) breakLine(begin);
        line_ += pending_ + width;
        pending_ = 0;
        end_ = end;
        hasContent_ = true;
    }
    void addSpace(double width) { pending_ += width; }
    // Ends the line; the next one starts at `next`.
    void breakLine(std::size_t next) {
        lines_.push_back({begin_, end_, line_});  // the spaces where a line breaks take no width
        line_ = pending_ = 0;
        begin_ = end_ = next;
        hasContent_ = false;
    }
    void finish(std::size_t end) { lines_.push_back({begin_, hasContent_ ? end : begin_, line_ + pending_}); }
    bool hasContent() const { return hasContent_; }

private:
    double limit_;
    std::vector<Line>& lines_;
    double line_ = 0;     // without the spaces after the last run
    double pending_ = 0;  // those spaces
    std::size_t begin_;
    std::size_t end_;
    bool hasContent_ = false;
};

// Lays out one paragraph, the glyphs [first, last) (no "\n" among them), within `limit` ems.
void layoutParagraph(const std::vector<Glyph>& glyphs, std::size_t first, std::size_t last, double limit,
                     bool byWords, std::vector<Line>& lines) {
    LineFiller filler(limit, first, lines);
    for (std::size_t i = first; i < last;) {
        if (glyphs[i].space) {
            filler.addSpace(glyphs[i++].advance);
            continue;
        }
        // A run that stays on one line when it can: a word, a wide character, or with
        // character wrap one character.
        std::size_t end = i;
        double width = 0;
        do {
            width += glyphs[end++].advance;
        } while (byWords && !glyphs[i].wide && end < last && !glyphs[end].space && !glyphs[end].wide);
        if (end - i == 1 || width <= limit + kEpsilon) {
            filler.place(i, end, width);
        } else {  // wider than a line: starts a line and breaks between its characters
            if (filler.hasContent()) filler.breakLine(i);
            for (std::size_t k = i; k < end; ++k) filler.place(k, k + 1, glyphs[k].advance);
        }
        i = end;
    }
    filler.finish(last);
}

// A text's characters, their glyphs, and its lines within `limit` ems.
struct Layout {
    std::vector<CodePoint> characters;
    std::vector<Glyph> glyphs;  // one per character; "\n" has none of its own width
    std::vector<Line> lines;
};

Layout layout(std::string_view text, const Font& font, double limit, LineBreakMode mode) {
    const double bold = font.isBold() ? 1.1 : 1.0;
    Layout out;
    out.characters = decodeUTF8(text);
    for (const CodePoint& c : out.characters) out.glyphs.push_back(glyphOf(c.value, bold));
    const bool byWords = mode != LineBreakMode::CharacterWrap;
    std::size_t first = 0;
    for (std::size_t i = 0; i <= out.characters.size(); ++i) {
        if (i < out.characters.size() && out.characters[i].value != '\n') continue;
        layoutParagraph(out.glyphs, first, i, limit, byWords, out.lines);
        first = i + 1;
    }
    return out;
}

// How many lines show within `height` points (at least one).
std::size_t linesFitting(const Font& font, double height) {
    const double fitting = std::max(1.0, std::floor(height / lineHeight(font) + kEpsilon));
    return static_cast<std::size_t>(std::min(fitting, 1e9));
}

Size modelSize(std::string_view text, const Font& font, Size constraint, LineBreakMode mode) {
    if (text.empty() || font.pointSize <= 0) return {0, 0};
    const auto lines = layout(text, font, constraint.width / font.pointSize, mode).lines;
    const std::size_t kept = std::min(lines.size(), linesFitting(font, constraint.height));
    double widest = 0;
    for (std::size_t i = 0; i < kept; ++i) widest = std::max(widest, lines[i].width);
    const double width = std::ceil(widest * font.pointSize - kEpsilon);
    return {std::max(0.0, std::min(width, constraint.width)), static_cast<double>(kept) * lineHeight(font)};
}

// The characters [first, last) that fit within `room` ems, taken from the front (or from the back).
std::size_t fittingFromFront(const Layout& text, std::size_t first, std::size_t last, double room) {
    std::size_t end = first;
    for (double width = 0; end < last && width + text.glyphs[end].advance <= room + kEpsilon; ++end)
        width += text.glyphs[end].advance;
    return end;
}
std::size_t fittingFromBack(const Layout& text, std::size_t first, std::size_t last, double room) {
    std::size_t begin = last;
    for (double width = 0; begin > first && width + text.glyphs[begin - 1].advance <= room + kEpsilon; --begin)
        width += text.glyphs[begin - 1].advance;
    return begin;
}

}  // namespace

std::string textShown(std::string_view text, const Font& font, Size bounds, int numberOfLines, LineBreakMode mode) {
    if (text.empty() || font.pointSize <= 0) return std::string(text);
    const double limit = bounds.width / font.pointSize;
    const Layout laid = layout(text, font, limit, mode);
    std::size_t kept = std::min(laid.lines.size(), linesFitting(font, bounds.height));
    if (numberOfLines > 0) kept = std::min(kept, static_cast<std::size_t>(numberOfLines));
    const bool overflows = std::any_of(laid.lines.begin(), laid.lines.begin() + static_cast<std::ptrdiff_t>(kept),
                                       [limit](const Line& line) { return line.width > limit + kEpsilon; });
    if (kept == laid.lines.size() && !overflows) return std::string(text);

    const auto offset = [&laid, text](std::size_t character) {
        return character < laid.characters.size() ? laid.characters[character].offset : text.size();
    };
    const auto piece = [&](std::size_t first, std::size_t last) {
        return std::string(text.substr(offset(first), offset(last) - offset(first)));
    };
    const Line& lastLine = laid.lines[kept - 1];
    std::string shown = piece(0, lastLine.begin);
    if (mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharacterWrap)
        return shown + piece(lastLine.begin, lastLine.end);
    if (mode == LineBreakMode::Clip)
        return shown + piece(lastLine.begin, fittingFromFront(laid, lastLine.begin, lastLine.end, limit));

    // The truncating modes shorten the rest of the last line's paragraph around an ellipsis.
    std::size_t paragraphEnd = lastLine.begin;
    while (paragraphEnd < laid.characters.size() && laid.characters[paragraphEnd].value != '\n') ++paragraphEnd;
    const char* kEllipsis = "\u2026";
    const double room = limit - glyphOf(0x2026, font.isBold() ? 1.1 : 1.0).advance;
    if (mode == LineBreakMode::TruncateHead)
        return shown + kEllipsis + piece(fittingFromBack(laid, lastLine.begin, paragraphEnd, room), paragraphEnd);
    if (mode == LineBreakMode::TruncateMiddle) {
        const std::size_t head = fittingFromFront(laid, lastLine.begin, paragraphEnd, room / 2);
        const std::size_t tail = fittingFromBack(laid, head, paragraphEnd, room / 2);
        return shown + piece(lastLine.begin, head) + kEllipsis + piece(tail, paragraphEnd);
    }
    std::size_t end = fittingFromFront(laid, lastLine.begin, paragraphEnd, room);
    while (end > lastLine.begin && laid.glyphs[end - 1].space) --end;  // no space before the ellipsis
    return shown + piece(lastLine.begin, end) + kEllipsis;
}

double lineHeight(const Font& font) { return std::round(font.pointSize * 1.2); }

Size sizeWithFont(std::string_view text, const Font& font, Size constraint, LineBreakMode mode) {
    if (const auto& custom = customMeasurer()) {
        if (auto size = custom(text, font, constraint, mode)) return *size;
    }
    return modelSize(text, font, constraint, mode);
}

void setTextMeasurer(TextMeasurer measurer) { customMeasurer() = std::move(measurer); }

}  // namespace kit
