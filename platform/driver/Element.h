#pragma once
// Something on the front screen a person can point at: a view, or an item of a bar. Bar button
// items and tab bar items are not views; for them `view` is the bar that holds the item (or none
// when the element was made from the item alone, and the driver looks for its bar on screen).
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "ui/BarItem.h"
#include "ui/View.h"

namespace kit::driver {

struct Element {
    std::shared_ptr<View> view;
    std::shared_ptr<BarItem> item;

    Element() = default;
    template <class V>
        requires std::derived_from<V, View>
    Element(std::shared_ptr<V> v) : view(std::move(v)) {}
    template <class I>
        requires std::derived_from<I, BarItem>
    Element(std::shared_ptr<I> i) : item(std::move(i)) {}
    Element(std::shared_ptr<View> bar, std::shared_ptr<BarItem> barItem)
        : view(std::move(bar)), item(std::move(barItem)) {}

    explicit operator bool() const { return view || item; }
    bool isItem() const { return item != nullptr; }
    bool operator==(const Element&) const = default;

    // The demangled class of the item, else of the view; "" for an empty element.
    std::string className() const;
    // What a person reads on it: a label's text, a button's current title, a field's text
    // (dots when secure) and placeholder, a cell's texts, an alert's title and message, a
    // navigation bar's title, an item's title.
    std::vector<std::string> texts() const;
    int tag() const;
    // For messages: the class and the first text or the tag ("Button \"Login\"", "View #225").
    std::string describe() const;
};

}  // namespace kit::driver
