// Navigation bars, toolbars, tab bars, table cells and web pages.
#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/AsciiCase.h"
#include "ui/BarButtonItem.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationBarTitles.h"
#include "ui/NavigationItem.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TextMetrics.h"
#include "ui/Toolbar.h"
#include "ui/ViewPainters.h"
#include "ui/WebView.h"

namespace kit {
namespace {


// The base is the tint when one is set, else one fixed colour for Default and a dark grey for the
// black styles; the gloss and bottom line are drawn over any base.
void paintBarBackground(Canvas& canvas, Rect box, BarStyle style, const std::optional<Color>& tint) {
    canvas.fill(box, tint.value_or(style == BarStyle::Default ? Color::rgb255(109, 132, 162) : Color::white(0.1, 1)));
    canvas.fill(Rect(0, 0, box.width(), box.height() / 2), Color::white(1, 0.12));  // the upper half's gloss
    // A one-point line along the bottom edge, 35% black.
    canvas.fill(Rect(0, box.height() - 1, box.width(), 1), Color::white(0, 0.35));
}

void paintItem(Canvas& canvas, const BarButtonItem& item, std::string_view title, Rect rect) {
    // A disabled item draws its title at half opacity.
    const Color colour = Color::white(1, item.isEnabled() ? 1 : 0.5);
    // Bordered and Done items get a rounded fill and edge; Plain items draw only their content.
    if (item.style() != BarButtonItemStyle::Plain) {
        canvas.fill(rect, item.style() == BarButtonItemStyle::Done ? accentBlue() : Color::white(0, 0.25), 5);
        canvas.stroke(rect, Color::white(0, 0.4), 1, 5);
    }
    // An image replaces the title and is drawn at its own size, centred in rect, without scaling.
    if (const auto& image = item.image()) {
        const Size size = image->size();
        canvas.image(image, Rect(rect.midX() - size.width / 2, rect.midY() - size.height / 2, size.width, size.height));
        return;
    }
    canvas.text(title, rect, {kBarItemFont, colour, TextAlignment::Center});
}

// An item in the bar's row at `x`, unless its custom view (a subview of the bar) shows it.
void paintItemAt(Canvas& canvas, const BarButtonItem& item, double x, double barHeight) {
    if (item.customView()) return;
    paintItem(canvas, item, barItemText(item),
              Rect(x, (barHeight - kBarItemHeight) / 2, barItemWidth(item), kBarItemHeight));
}

std::string pageTitle(const std::string& html) {
    // The search runs on a lowercased copy so tags match in any letter case; ASCII lowercasing
    // keeps every byte at its offset, so the offsets found also index the original html.
    const std::string lower = asciiLowercase(html);
    const auto open = lower.find("<title>");
    if (open == std::string::npos) return {};
    // Skips the seven characters of "<title>".
    const auto begin = open + 7;
    const auto end = lower.find("</title>", begin);
    // Without a closing tag, the title runs to the end of the text.
    return html.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace

void paintNavigationBar(Canvas& canvas, const NavigationBar& bar) {
    const Rect box = ownRect(bar);
    // A bar's picture is opaque artwork; its stand-in is translucent, so the bar's own colour lies under it.
    paintBarBackground(canvas, box, bar.barStyle(), bar.tintColor());
    // A background image is drawn over the painted background and covers the whole box.
    if (const auto& background = bar.backgroundImage()) canvas.image(background, box);
    const auto top = bar.topItem();
    if (!top) return;
    const NavigationBar::Row row = bar.row();
    // The right item is placed row.right in from the bar's right edge.
    if (const auto& item = top->rightBarButtonItem()) paintItemAt(canvas, *item, box.width() - row.right, box.height());
    if (const auto& item = top->leftBarButtonItem()) {
        paintItemAt(canvas, *item, kBarMargin, box.height());
    } else if (row.back) {
        BarButtonItem shape;
        shape.setStyle(BarButtonItemStyle::Bordered);
        paintItem(canvas, shape, backButtonText(*row.back),
                  Rect(kBarMargin, (box.height() - kBarItemHeight) / 2, backButtonWidth(*row.back), kBarItemHeight));
    }
    // A title view or an empty title leaves the title area unpainted.
    if (top->titleView() || top->title().empty()) return;
    // The title is centred in row.title, the rect computed by the bar's row.
    canvas.text(top->title(), row.title, {kBarTitleFont, Color::white(), TextAlignment::Center});
}

void paintToolbar(Canvas& canvas, const Toolbar& bar) {
    const Rect box = ownRect(bar);
    paintBarBackground(canvas, box, bar.barStyle(), bar.tintColor());
    // Flexible spaces share what the other items leave of the row.
    double fixed = 2 * kBarMargin;
    int flexible = 0;
    for (const auto& item : bar.items()) {
        if (!item) continue;
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) {
            ++flexible;
        } else {
            // Each non-flexible item, fixed spaces included, takes its width plus one margin, and
            // the row also begins and ends with a margin.
            fixed += barItemWidth(*item) + kBarMargin;
        }
    }
    // A 320-wide bar whose fixed parts take 200 and that has two flexible spaces gives each space
    // 60; when the fixed parts exceed the width, the spaces get 0.
    const double share = flexible > 0 ? std::max(0.0, box.width() - fixed) / flexible : 0;
    double x = kBarMargin;
    for (const auto& item : bar.items()) {
        if (!item) continue;
        const auto system = item->systemItem();
        if (system == BarButtonSystemItem::FlexibleSpace) {
            x += share;
            continue;
        }
        // Fixed spaces and items with a custom view are not drawn, but they still advance x, so
        // later items keep their places.
        if (system != BarButtonSystemItem::FixedSpace) paintItemAt(canvas, *item, x, box.height());
        x += barItemWidth(*item) + kBarMargin;
    }
}

void paintTabBar(Canvas& canvas, const TabBar& bar) {
    const Rect box = ownRect(bar);
    // Tab bars ignore bar style and tint: a dark base, a faint gloss on the top half and a light
    // line along the top edge.
    canvas.fill(box, Color::white(0.1, 1));
    canvas.fill(Rect(0, 0, box.width(), box.height() / 2), Color::white(1, 0.06));
    canvas.fill(Rect(0, 0, box.width(), 1), Color::white(0.3, 1));
    const auto& items = bar.items();
    if (items.empty()) return;
    constexpr double kImageSide = 30;
    // Slots split the width equally; a null item leaves its slot empty.
    const double width = box.width() / static_cast<double>(items.size());
    const int selectedIndex = bar.selectedIndex();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        const TabBarItem& item = *items[i];
        const Rect slot(width * static_cast<double>(i), 0, width, box.height());
        const bool selected = static_cast<int>(i) == selectedIndex;
        if (selected) canvas.fill(Rect(slot.x() + 2, 2, slot.width() - 4, slot.height() - 4), Color::white(1, 0.15), 4);
        // The selected slot uses its selectedImage when one is set, else the normal image.
        const auto& image = selected && item.selectedImage() ? item.selectedImage() : item.image();
        if (image && image->size().width > 0 && image->size().height > 0) {
            const Size size = image->size();
            // Images are only ever shrunk, keeping their aspect, to fit a 30-point square: 60 by
            // 40 becomes 30 by 20, while 20 by 20 stays the same.
            const double s = std::min({1.0, kImageSide / size.width, kImageSide / size.height});
            const Size shown{size.width * s, size.height * s};
            canvas.image(image, Rect(slot.midX() - shown.width / 2, 4 + (kImageSide - shown.height) / 2, shown.width,
                                      shown.height));
        }
        // Disabled takes precedence over selected for the title colour.
        const Color colour =
            !item.isEnabled() ? Color::white(0.35, 1) : selected ? Color::white() : Color::white(0.6, 1);
        canvas.text(item.title(), Rect(slot.x(), box.height() - 15, slot.width(), 13),
                    {Font::boldSystemFont(10), colour, TextAlignment::Center});
        // An empty badge string shows no badge, the same as no badge value.
        if (const auto& badge = item.badgeValue(); badge && !badge->empty()) {
            const Font font = Font::boldSystemFont(12);
            // The badge is at least 18 wide and grows with its text plus 10 points of padding;
            // radius 9 on an 18-high rect rounds its ends fully.
            const Rect mark(slot.midX() + 6, 1, std::max(18.0, sizeWithFont(*badge, font).width + 10), 18);
            canvas.fill(mark, Color::rgb255(220, 30, 30), 9);
            canvas.stroke(mark, Color::white(), 1.5, 9);
            canvas.text(*badge, mark, {font, Color::white(), TextAlignment::Center});
        }
    }
}

void paintCellSelection(Canvas& canvas, const TableViewCell& cell) {
    // A selected background view replaces this fill, and style None turns it off; otherwise either
    // selected or highlighted shows it.
    const bool shows = (cell.isSelected() || cell.isHighlighted()) &&
                       cell.selectionStyle() != TableViewCellSelectionStyle::None && !cell.selectedBackgroundView();
    if (!shows) return;
    // The Blue style uses one fixed colour; any other shown style uses a light grey.
    canvas.fill(ownRect(cell), cell.selectionStyle() == TableViewCellSelectionStyle::Blue ? Color::rgb255(4, 118, 228)
                                                                                          : Color::white(0.75, 1));
}

void paintCellOverlay(Canvas& canvas, const TableViewCell& cell) {
    const Rect box = ownRect(cell);
    const double w = box.width();
    const double mid = box.midY();
    // A custom accessory view replaces the drawn accessory; every shape is measured from the
    // cell's right edge and vertical middle.
    if (!cell.accessoryView()) {
        switch (cell.accessoryType()) {
        case TableViewCellAccessoryType::None: break;
        case TableViewCellAccessoryType::DisclosureIndicator:
            canvas.line({w - 17, mid - 5}, {w - 12, mid}, Color::white(0.5, 1), 2);
            canvas.line({w - 12, mid}, {w - 17, mid + 5}, Color::white(0.5, 1), 2);
            break;
        case TableViewCellAccessoryType::Checkmark:
            canvas.line({w - 19, mid}, {w - 15, mid + 4}, accentBlue(), 2);
            canvas.line({w - 15, mid + 4}, {w - 8, mid - 5}, accentBlue(), 2);
            break;
        case TableViewCellAccessoryType::DetailDisclosureButton:
            canvas.fillEllipse(Rect(w - 31, mid - 11, 22, 22), accentBlue());
            canvas.line({w - 22, mid - 5}, {w - 17, mid}, Color::white(), 2);
            canvas.line({w - 17, mid}, {w - 22, mid + 5}, Color::white(), 2);
            break;
        }
    }
    // The separator is drawn only when the cell's superview is a TableView whose separator style
    // is not None, so a cell outside a table has none.
    const auto table = std::dynamic_pointer_cast<TableView>(cell.superview());
    if (table && table->separatorStyle() != TableViewCellSeparatorStyle::None)
        canvas.fill(Rect(0, box.height() - 1, w, 1), Color::white(0.88, 1));
}

void paintWebView(Canvas& canvas, const WebView& view) {
    const Rect box = ownRect(view);
    canvas.fill(box, Color::white());
    // Text is inset 8 points from each side; a view narrower than 16 gives a width of 0, and text
    // then draws nothing.
    const double width = std::max(0.0, box.width() - 16);
    canvas.text(view.request().url.absoluteString(), Rect(8, 6, width, 14),
                {Font::systemFont(11), Color::white(0.5, 1), TextAlignment::Left});
    // While the page loads, only the URL line is shown; after that, the text of the page's title
    // tag is also shown.
    if (view.isLoading()) return;
    canvas.text(pageTitle(view.htmlString()), Rect(8, 24, width, 40),
                {Font::boldSystemFont(15), Color::black(), TextAlignment::Left, 2, false});
}

}  // namespace kit
