/*
 * Answers a measurement first from a measurer a test may install, then from this thread's cached
 * layout of the text (laidText), summing only the lines that fit; textShown leaves the cutting of
 * the text to ShownText.
 */
#include "ui/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/ShownText.h"
#include "ui/TextLayout.h"

namespace kit {
namespace {

TextMeasurer& customMeasurer() {
    static TextMeasurer instance;
    return instance;
}

Size engineSize(std::string_view text, const Font& font, Size constraint, LineBreakMode mode, int numberOfLines) {
    if (text.empty() || font.pointSize <= 0) return {0, 0};
    const auto laid = laidText(text, font, constraint.width, mode);
    const std::vector<LaidLine>& lines = laid->lines();
    const std::size_t kept = linesKept(lines, constraint.height, numberOfLines);
    double widest = 0, height = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        widest = std::max(widest, lines[i].width);
        height += lines[i].height;
    }
    const double width = std::ceil(widest - kTextTolerance);
    return {std::max(0.0, std::min(width, constraint.width)), std::ceil(height - kTextTolerance)};
}

}  // namespace

std::string textShown(std::string_view text, const Font& font, Size bounds, int numberOfLines, LineBreakMode mode) {
    return ShownText(text, font, bounds, numberOfLines, mode).text();
}

Size sizeWithFont(std::string_view text, const Font& font, Size constraint, LineBreakMode mode, int numberOfLines) {
    if (const auto& custom = customMeasurer()) {
        if (auto size = custom(text, font, constraint, mode)) return *size;
    }
    return engineSize(text, font, constraint, mode, numberOfLines);
}

void setTextMeasurer(TextMeasurer measurer) { customMeasurer() = std::move(measurer); }

}  // namespace kit
