#pragma once
// The navigation bar's row as a phone lays it out: its items' widths and the text of its back button,
// which gives way to the top item's title.
#include <string>
#include <string_view>

#include "ui/BarButtonItem.h"
#include "ui/TextMetrics.h"

namespace kit {

inline constexpr double kBarItemHeight = 30;
inline constexpr double kBarMargin = 5;
inline const Font kBarItemFont = Font::boldSystemFont(12);
inline const Font kBarTitleFont = Font::boldSystemFont(20);

// What an item shows as text: its title, else the glyph of its system item's picture.
std::string barItemText(const BarButtonItem& item);
double barItemWidth(const BarButtonItem& item);
// What the back button shows, the arrow included, and its width.
std::string backButtonText(std::string_view backTitle);
double backButtonWidth(std::string_view backTitle);
// The back button's title beside a title `titleWidth` wide on a bar `barWidth` wide whose right item
// takes `rightWidth`: `backTitle` while the whole title fits between them, else "Back", else nothing
// (the arrow alone).
std::string backTitleShown(std::string_view backTitle, double titleWidth, double barWidth, double rightWidth);
// Where a title `width` wide goes on a bar `barWidth` wide whose items take `left` from its left edge
// and `right` from its right edge: centred on the bar when it fits between them, else centred
// between them, no wider than their room. The height is the bar's (`barHeight`).
Rect titleRect(double width, double barWidth, double barHeight, double left, double right);

}  // namespace kit
