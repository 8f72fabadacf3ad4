/*
 * Keeps the toolbar's subviews in step with its items' custom views.
 */
#include "ui/Toolbar.h"

namespace kit {

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    // Old custom views are detached only while still parented here; one moved elsewhere stays put.
    for (const auto& item : items_)
        if (item && item->customView() && item->customView()->superview().get() == this)
            item->customView()->removeFromSuperview();
    items_ = std::move(items);
    for (const auto& item : items_)
        if (item && item->customView()) addSubview(item->customView());
}

void Toolbar::describe(Dict& out) const {
    View::describe(out);
    out.set("items", describeItems(items_));
}

}  // namespace kit
