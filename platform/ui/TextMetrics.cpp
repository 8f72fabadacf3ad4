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

// Fills lines of at most `limit` ems; pushes the width of each finished line to `lines`.
class LineFiller {
public:
    LineFiller(double limit, std::vector<double>& lines) : limit_(limit), lines_(lines) {}

    // Puts a run that must stay whole on this line, or on the next when it does not fit here.
    void place(double width) {
        if (hasContent_ && line_ + pending_ + width > limit_ + kEpsilon) breakLine();
        line_ += pending_ + width;
        pending_ = 0;
        hasContent_ = true;
    }
    void addSpace(double width) { pending_ += width; }
    void breakLine() {
        lines_.push_back(line_);  // the spaces where a line breaks take no width
        line_ = pending_ = 0;
        hasContent_ = false;
    }
    void finish() { lines_.push_back(line_ + pending_); }
    bool hasContent() const { return hasContent_; }

private:
    double limit_;
    std::vector<double>& lines_;
    double line_ = 0;     // without the spaces after the last run
    double pending_ = 0;  // those spaces
    bool hasContent_ = false;
};

// Lays out one paragraph (text without "\n") within `limit` ems.
void layoutParagraph(const std::vector<Glyph>& glyphs, double limit, bool byWords, std::vector<double>& lines) {
    LineFiller filler(limit, lines);
    for (std::size_t i = 0; i < glyphs.size();) {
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
        } while (byWords && !glyphs[i].wide && end < glyphs.size() && !glyphs[end].space && !glyphs[end].wide);
        if (end - i == 1 || width <= limit + kEpsilon) {
            filler.place(width);
        } else {  // wider than a line: starts a line and breaks between its characters
            if (filler.hasContent()) filler.breakLine();
            for (std::size_t k = i; k < end; ++k) filler.place(glyphs[k].advance);
        }
        i = end;
    }
    filler.finish();
}

Size modelSize(std::string_view text, const Font& font, Size constraint, LineBreakMode mode) {
    if (text.empty() || font.pointSize <= 0) return {0, 0};
    const double bold = font.isBold() ? 1.1 : 1.0;
    const double limit = constraint.width / font.pointSize;
    const bool byWords = mode != LineBreakMode::CharacterWrap;

    std::vector<double> lines;
    std::vector<Glyph> paragraph;
    for (const CodePoint& c : decodeUTF8(text)) {
        if (c.value == '\n') {
            layoutParagraph(paragraph, limit, byWords, lines);
            paragraph.clear();
        } else {
            paragraph.push_back(glyphOf(c.value, bold));
        }
    }
    layoutParagraph(paragraph, limit, byWords, lines);

    const double height = lineHeight(font);
    const double fitting = std::max(1.0, std::floor(constraint.height / height + kEpsilon));
    const std::size_t kept = std::min(lines.size(), static_cast<std::size_t>(std::min(fitting, 1e9)));
    const double widest = *std::max_element(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(kept));
    const double width = std::ceil(widest * font.pointSize - kEpsilon);
    return {std::max(0.0, std::min(width, constraint.width)), static_cast<double>(kept) * height};
}

}  // namespace

double lineHeight(const Font& font) { return std::round(font.pointSize * 1.2); }

Size sizeWithFont(std::string_view text, const Font& font, Size constraint, LineBreakMode mode) {
    if (const auto& custom = customMeasurer()) {
        if (auto size = custom(text, font, constraint, mode)) return *size;
    }
    return modelSize(text, font, constraint, mode);
}

void setTextMeasurer(TextMeasurer measurer) { customMeasurer() = std::move(measurer); }

}  // namespace kit
