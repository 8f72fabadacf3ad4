/*
 * Pure helpers that turn a bar item, a back title or a width into text, a width or a rect. They
 * share only the bar's margin and fonts, and each returns a fresh value without touching any view.
 */
#include "ui/NavigationBarTitles.h"

#include <algorithm>
#include <array>

namespace kit {

// A non-empty title always wins. An item with neither a title nor a system item gives its empty
// title, and system items not listed here give empty text.
std::string barItemText(const BarButtonItem& item) {
    if (!item.title().empty() || !item.systemItem()) return item.title();
    switch (*item.systemItem()) {
    case BarButtonSystemItem::Add: return "+";
    case BarButtonSystemItem::Refresh: return "\u21BB";
    case BarButtonSystemItem::Action: return "\u2197";
    case BarButtonSystemItem::Camera: return "\U0001F4F7";
    case BarButtonSystemItem::Trash: return "\U0001F5D1";
    default: return {};
    }
}

// Tried in order: the custom view's frame width, an explicit positive width, the image plus a
// margin each side (width + 10), then the text width plus 20.
double barItemWidth(const BarButtonItem& item) {
    if (item.customView()) return item.customView()->frame().width();
    if (item.width() > 0) return item.width();
    if (item.image()) return item.image()->size().width + 2 * kBarMargin;
    return sizeWithFont(barItemText(item), kBarItemFont).width + 20;
}

std::string backButtonText(std::string_view backTitle) {
    return backTitle.empty() ? "\u2039" : "\u2039 " + std::string(backTitle);
}

double backButtonWidth(std::string_view backTitle) {
    return sizeWithFont(backButtonText(backTitle), kBarItemFont).width + 16;
}

// Example: bar 320, right item 60, title 150 gives room of 320 − 5 − 60 − 16 = 239 minus the
// button, so a candidate fits while its button is at most 89 wide. A negative title width counts
// as 0, and an empty result means the arrow alone.
std::string backTitleShown(std::string_view backTitle, double titleWidth, double barWidth, double rightWidth) {
    const double width = std::max(0.0, titleWidth);
    for (const std::string_view candidate : std::array<std::string_view, 2>{backTitle, "Back"})
        if (width <= barWidth - kBarMargin - backButtonWidth(candidate) - rightWidth - 16) return std::string(candidate);
    return {};
}

// `high` never drops below `low`, so the room is never negative. Example: bar 320, left 100, right
// 40 gives 108..272; a 100-wide title centres at 110, while a 200-wide one is clamped to 164 and
// set at 108.
Rect titleRect(double width, double barWidth, double barHeight, double left, double right) {
    const double low = left + 8;
    const double high = std::max(low, barWidth - right - 8);
    width = std::clamp(width, 0.0, high - low);
    const double centred = (barWidth - width) / 2;
    const double x = centred >= low && centred + width <= high ? centred : low + (high - low - width) / 2;
    return Rect(x, 0, width, barHeight);
}

}  // namespace kit
