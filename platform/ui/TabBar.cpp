/*
 * Holds the bar's items and the selected one, keeping the selection either empty or one of the
 * items; only select() reaches the delegate.
 */
#include "ui/TabBar.h"

#include <algorithm>

namespace kit {

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool) {
    // Null items are dropped before storing, so select() can dereference any item it finds by
    // index.
    std::erase(items, nullptr);
    items_ = std::move(items);
    // A selected item that is not among the new items is cleared.
    if (selectedIndex() < 0) selected_ = nullptr;
}

void TabBar::setSelectedItem(std::shared_ptr<TabBarItem> item) {
    if (!item || std::find(items_.begin(), items_.end(), item) != items_.end()) selected_ = std::move(item);
}

int TabBar::selectedIndex() const {
    const auto found = std::find(items_.begin(), items_.end(), selected_);
    return selected_ && found != items_.end() ? static_cast<int>(found - items_.begin()) : -1;
}

bool TabBar::select(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return false;
    auto item = items_[static_cast<std::size_t>(index)];
    if (!item->isEnabled()) return false;
    selected_ = item;
    if (auto d = delegate()) d->tabBarDidSelectItem(*this, *item);
    return true;
}

void TabBar::describe(Dict& out) const {
    View::describe(out);
    out.set("items", describeItems(items_));
    if (const int index = selectedIndex(); index >= 0) out.set("selected", index);
}

}  // namespace kit
