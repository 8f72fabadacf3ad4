/*
 * Keeps a stack of navigation items and shows the top one. Every change to the stack, and every
 * onChange from a followed item, runs showTopItem. That swaps in the top item's custom views and
 * title view as subviews, then lays them out. row works out the room for the back button, the side
 * items and the title; layoutSubviews and describe both read it. titleViewSize_ and
 * titleViewGiven_ hold the title view's own size next to the size the bar last gave it, so its own
 * width survives being squeezed.
 */
#include "ui/NavigationBar.h"

#include <algorithm>

#include "ui/NavigationBarTitles.h"

namespace kit {
namespace {

std::shared_ptr<View> customViewOf(const std::shared_ptr<BarButtonItem>& item) {
    return item ? item->customView() : nullptr;
}

}  // namespace

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool) {
    // Items no longer on the stack stop notifying this bar; the ones kept are followed again
    // below.
    for (const auto& old : items_)
        if (std::find(items.begin(), items.end(), old) == items.end()) old->onChange = nullptr;
    // Null items are dropped, so every stacked item can be dereferenced.
    std::erase(items, nullptr);
    items_ = std::move(items);
    for (const auto& item : items_) follow(item);
    showTopItem();
}

void NavigationBar::pushItem(std::shared_ptr<NavigationItem> item, bool) {
    // Pushing null changes nothing.
    if (!item) return;
    follow(item);
    items_.push_back(std::move(item));
    showTopItem();
}

std::shared_ptr<NavigationItem> NavigationBar::popItem(bool) {
    if (items_.empty()) return nullptr;
    auto popped = items_.back();
    items_.pop_back();
    // The popped item stops notifying this bar.
    popped->onChange = nullptr;
    showTopItem();
    return popped;
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    // The item second from the top; null with fewer than two items.
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

std::optional<std::string> NavigationBar::backButtonTitle() const {
    const auto top = topItem();
    const auto back = backItem();
    // There is no back button without an item below, or when the top item hides it or has its own
    // left item. When back exists, top does too.
    if (!back || top->hidesBackButton() || top->leftBarButtonItem()) return std::nullopt;
    // The item below gives its back button's title if it has one, else its own title, else "Back".
    if (back->backBarButtonItem()) return back->backBarButtonItem()->title();
    return back->title().empty() ? "Back" : back->title();
}

void NavigationBar::follow(const std::shared_ptr<NavigationItem>& item) {
    // The handler captures the bar weakly, so an item does not keep its bar alive.
    item->onChange = [weak = weakSelf<NavigationBar>()] {
        if (auto bar = weak.lock()) bar->showTopItem();
    };
}

void NavigationBar::showTopItem() {
    // Only views still inside this bar are removed; one that has since moved to another view is
    // left there.
    for (const auto& view : shown_)
        if (view->superview().get() == this) view->removeFromSuperview();
    shown_.clear();
    if (const auto top = topItem()) {
        // Subviews are added left item first, then the title view, then the right item.
        for (const auto& view : {customViewOf(top->leftBarButtonItem()), top->titleView(),
                                 customViewOf(top->rightBarButtonItem())})
            if (view) shown_.push_back(view);
    }
    for (const auto& view : shown_) addSubview(view);
    const auto top = topItem();
    const auto titleView = top ? top->titleView() : nullptr;
    if (titleView != titleView_.lock()) {
        titleView_ = titleView;
        // A newly shown title view has its current size taken both as its own size and as the size
        // last given.
        titleViewSize_ = titleViewGiven_ = titleView ? titleView->frame().size : Size{};
    }
    layoutSubviews();
}

Size NavigationBar::titleViewAsks(const View& view) const {
    const Size own = view.frame().size;
    // While the view's frame still equals what the bar last gave it, its remembered own size is
    // asked. Once anything else resizes it, the new size counts as its own. For example, with own
    // width 200 given 150, a frame of 150 asks 200; after a resize to 120 it asks 120.
    return &view == titleView_.lock().get() && own == titleViewGiven_ ? titleViewSize_ : own;
}

NavigationBar::Row NavigationBar::row() const {
    Row row;
    const auto top = topItem();
    if (!top) return row;
    const double width = frame().width();
    if (const auto& item = top->rightBarButtonItem()) row.right = kBarMargin + barItemWidth(*item);
    double titleWidth = 0;  // what the title shows
    double placedWidth = 0;  // the room it asks: a title view keeps its width, a text a point each side
    if (const auto view = top->titleView()) {
        const Size asked = titleViewAsks(*view);
        // A title view shows no wider than it fits, yet asks for its full width.
        titleWidth = std::min(asked.width, view->sizeThatFits(asked).width);
        placedWidth = asked.width;
    } else if (!top->title().empty()) {
        titleWidth = sizeWithFont(top->title(), kBarTitleFont).width;
        placedWidth = titleWidth + 2;
    }
    if (const auto& item = top->leftBarButtonItem()) {
        row.left = kBarMargin + barItemWidth(*item);
    } else if (const auto back = backButtonTitle()) {
        // The back title can be shortened to leave room for the title and the right item, and the
        // left room then follows the shown back button.
        row.back = backTitleShown(*back, titleWidth, width, row.right);
        row.left = kBarMargin + backButtonWidth(*row.back);
    }
    row.title = titleRect(placedWidth, width, frame().height(), row.left, row.right);
    return row;
}

void NavigationBar::layoutSubviews() {
    const auto top = topItem();
    if (!top) return;
    const Size bar = frame().size;
    const auto place = [&bar](const std::shared_ptr<View>& view, const auto& x) {
        if (!view) return;
        const Size size = view->frame().size;
        view->setFrame(Rect(x(size), (bar.height - size.height) / 2, size.width, size.height));
    };
    place(customViewOf(top->leftBarButtonItem()), [](Size) { return 5.0; });
    if (const auto view = top->titleView()) {
        const bool followed = view == titleView_.lock();
        // The own size is refreshed before row runs, so row sees it and not the squeezed frame.
        if (followed) titleViewSize_ = titleViewAsks(*view);
        const Rect title = row().title;
        const double height = view->frame().height();
        // The title view keeps its height, takes the title's x and width, and is centred
        // vertically.
        view->setFrame(Rect(title.x(), (bar.height - height) / 2, title.width(), height));
        // The size just given is recorded, so titleViewAsks can tell it from a resize made
        // elsewhere.
        if (followed) titleViewGiven_ = view->frame().size;
    }
    // Side custom views sit 5 points from their edge, keep their size and are centred vertically.
    place(customViewOf(top->rightBarButtonItem()), [&bar](Size size) { return bar.width - 5 - size.width; });
}

void NavigationBar::describe(Dict& out) const {
    View::describe(out);
    const auto top = topItem();
    if (!top) return;
    const Row shown = row();
    if (!top->title().empty()) out.set("title", top->title());
    // "shown" is set only for a text title that one line of the title room cuts short.
    if (!top->titleView() && !top->title().empty())
        if (auto cut = textShown(top->title(), kBarTitleFont, shown.title.size, 1, LineBreakMode::TruncateTail);
            cut != top->title())
            out.set("shown", std::move(cut));
    if (top->leftBarButtonItem()) out.set("left", top->leftBarButtonItem()->title());
    if (top->rightBarButtonItem()) out.set("right", top->rightBarButtonItem()->title());
    // An empty back title is reported as backButtonText gives it for an empty title.
    if (shown.back) out.set("back", shown.back->empty() ? backButtonText("") : *shown.back);
}

}  // namespace kit
