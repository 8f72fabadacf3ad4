/*
 * Takes a snapshot of the key window's front: current() records the window, the shown alerts and
 * sheets (front one first) and the chain of controllers in front, and builds a ScreenPlaces that
 * works out each view's layer, frame, visible and shown rects when asked. Every view query reads
 * from that ScreenPlaces. tree() nests the on-screen views of each layer, and elements() flattens
 * the tree together with the bar items. The places and the touch-area map sit behind shared
 * pointers, so copies share them and forget() can clear both from a const screen, as build does
 * after a table lays out rows.
 */
#include "driver/FrontScreen.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "driver/ClassName.h"
#include "driver/Covering.h"
#include "driver/ScreenPlaces.h"
#include "ui/AlertView.h"
#include "ui/NavigationBar.h"
#include "ui/TabBar.h"
#include "ui/TableView.h"

namespace kit::driver {
namespace {

constexpr int kMaxControllerDepth = 64;  // guards against a cycle of containers

// Adds the tappable items a bar shows after the bar itself. Items with a custom view and flexible
// or fixed spaces are dropped. A navigation bar gives only its top item's left and right items; a
// tab bar gives every non-null item.
void appendItems(const std::shared_ptr<View>& view, std::vector<Element>& out) {
    auto add = [&](const std::shared_ptr<BarButtonItem>& item) {
        if (!item || item->customView()) return;
        const auto system = item->systemItem();
        if (system == BarButtonSystemItem::FlexibleSpace || system == BarButtonSystemItem::FixedSpace) return;
        out.emplace_back(view, item);
    };
    if (auto bar = std::dynamic_pointer_cast<NavigationBar>(view)) {
        if (auto top = bar->topItem()) {
            add(top->leftBarButtonItem());
            add(top->rightBarButtonItem());
        }
    } else if (auto toolbar = std::dynamic_pointer_cast<Toolbar>(view)) {
        for (const auto& item : toolbar->items()) add(item);
    } else if (auto tabBar = std::dynamic_pointer_cast<TabBar>(view)) {
        for (const auto& item : tabBar->items())
            if (item) out.emplace_back(view, item);
    }
}

}  // namespace

FrontScreen FrontScreen::current() {
    FrontScreen screen;
    screen.window_ = Window::keyWindow();
    const auto shown = ChoiceView::shown();
    // Reversed, so that choices_ begins with the last entry shown() lists, which frontChoice()
    // takes as the front one.
    screen.choices_.assign(shown.rbegin(), shown.rend());
    std::vector<const View*> choices;
    for (const auto& choice : screen.choices_) choices.push_back(choice.get());
    // Built even with no key window, so that the view queries still answer on an empty screen.
    screen.places_ = std::make_shared<ScreenPlaces>(screen.window_.get(), std::move(choices));
    // With no window there are no controllers, so controller(), navigation() and tabs() all give
    // null.
    if (!screen.window_) return screen;
    auto controller = screen.window_->rootViewController();
    // Climbs the presentation chain to the top-most presented controller. It stops when a
    // controller presents nothing or presents itself, and after 64 steps at most.
    for (int depth = 0; controller && depth < kMaxControllerDepth; ++depth) {
        auto presented = controller->presentedViewController();
        if (!presented || presented == controller) break;
        controller = presented;
    }
    // Then walks down through each container's visible child. controllers_ runs from the
    // presenting one down to the leaf, which controller() takes from the back.
    for (int depth = 0; controller && depth < kMaxControllerDepth; ++depth) {
        screen.controllers_.push_back(controller);
        controller = controller->visibleChild();
    }
    return screen;
}

std::shared_ptr<ViewController> FrontScreen::controller() const {
    return controllers_.empty() ? nullptr : controllers_.back();
}

std::shared_ptr<NavigationController> FrontScreen::navigation() const {
    // Searches from the leaf outward, so a navigation controller nested in a tab gives the inner
    // one.
    for (auto it = controllers_.rbegin(); it != controllers_.rend(); ++it)
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(*it)) return navigation;
    return nullptr;
}

std::shared_ptr<TabBarController> FrontScreen::tabs() const {
    for (auto it = controllers_.rbegin(); it != controllers_.rend(); ++it)
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(*it)) return tabs;
    return nullptr;
}

std::shared_ptr<ChoiceView> FrontScreen::frontChoice() const { return choices_.empty() ? nullptr : choices_.front(); }

std::shared_ptr<Toolbar> FrontScreen::loginToolbar() const {
    if (!window_) return nullptr;
    for (const auto& view : window_->subviews())
        if (auto toolbar = std::dynamic_pointer_cast<Toolbar>(view)) return toolbar;
    return nullptr;
}

void FrontScreen::forget() const {
    places_->forget();
    touchAreas_->clear();
}

const View* FrontScreen::layerOf(const View& view) const { return places_->of(view).layer; }

Rect FrontScreen::windowFrame(const View& view) const { return places_->of(view).frame; }

std::optional<Rect> FrontScreen::visibleRect(const View& view) const { return places_->of(view).visible; }

std::optional<Rect> FrontScreen::shownRect(const View& view) const { return places_->of(view).shown; }

// Gives a specific "lies outside the screen" line only when the view has a layer, no ancestor is a
// ScrollView (whose content may just be scrolled away) and cut finds nothing of its frame within
// the window's edges. Otherwise it gives the generic line.
std::string FrontScreen::whyNotOnScreen(const View& view) const {
    const std::string name =
        Element(std::const_pointer_cast<View>(std::dynamic_pointer_cast<const View>(view.shared_from_this()))).describe();
    const Rect frame = windowFrame(view);
    bool scrolls = false;
    for (auto v = view.superview(); v && !scrolls; v = v->superview()) scrolls = dynamic_cast<const ScrollView*>(v.get());
    if (window_ && layerOf(view) && !scrolls && !cut(frame, edgesOf(windowFrame(*window_))))
        return name + " lies outside the screen (at " + rectText(frame) + ", the screen is " +
               sizeText(window_->bounds().size) + ")";
    return name + " is not on screen";
}

// The checks run in order: not shown at all, then behind an alert or sheet it is not inside, then
// whatever whyCovered finds over the shown rect.
std::string FrontScreen::whyUntouchable(const View& view) const {
    const auto shown = shownRect(view);
    if (!shown) return whyNotOnScreen(view);
    const auto front = frontChoice();
    if (front && !view.isDescendantOf(front.get())) return choiceInFront();
    return whyCovered(*this, view, *shown);
}

// Worked out once per root and kept in the shared map. The returned reference stays valid until
// forget() clears the map.
const TouchAreas& FrontScreen::touchAreas(const View& root) const {
    auto found = touchAreas_->find(&root);
    if (found == touchAreas_->end()) found = touchAreas_->emplace(&root, TouchAreas(root)).first;
    return found->second;
}

std::vector<std::shared_ptr<View>> FrontScreen::coversOver(const View& view) const {
    const auto shown = shownRect(view);
    const auto front = frontChoice();
    if (!shown || (front && !view.isDescendantOf(front.get()))) return {};
    return coveringViews(*this, view, *shown);
}

std::string FrontScreen::choiceInFront() const {
    const auto front = frontChoice();
    if (!front) return {};
    // Any choice that is not an AlertView is named an action sheet.
    const char* kind = std::dynamic_pointer_cast<AlertView>(front) ? "an alert" : "an action sheet";
    return std::string(kind) + " (\"" + front->title() + "\") is in front";
}

Element FrontScreen::locate(const Element& element) const {
    // A plain view is returned as it is while on screen. An item is looked up among elements() so
    // the result carries the bar showing it; if the given element names a bar, only that bar
    // matches.
    if (!element.isItem()) return element.view && isOnScreen(*element.view) ? element : Element{};
    for (const auto& candidate : elements())
        if (candidate.item == element.item && (!element.view || candidate.view == element.view)) return candidate;
    return {};
}

void FrontScreen::build(const std::shared_ptr<View>& view, const View* layer, std::vector<Node>& out) const {
    // A view that is not shown drops its whole subtree.
    if (!view->isShown()) return;
    // An alert or sheet met inside another layer is skipped here, since tree() builds it as its
    // own layer.
    if (view.get() != layer && dynamic_cast<const ChoiceView*>(view.get())) return;  // a layer of its own
    const bool onScreen = isOnScreen(*view);
    if (onScreen)
        if (auto table = std::dynamic_pointer_cast<TableView>(view)) {
            // Asking for visible cells makes the table lay out its rows, which is why the places
            // are forgotten at once.
            table->visibleCells();
            forget();  // laying out may have added, moved or dropped rows
        }
    Node node{view, {}};
    // A view not on screen adds no node; its on-screen descendants land straight in the parent's
    // list.
    auto& children = onScreen ? node.children : out;
    const auto subviews = view->subviews();  // a table may change its own as it loads
    for (const auto& subview : subviews) build(subview, layer, children);
    if (onScreen) out.push_back(std::move(node));
}

std::vector<FrontScreen::Node> FrontScreen::tree() const {
    std::vector<Node> out;
    // Alerts and sheets come first, front-most first, even when there is no key window or it is
    // hidden.
    for (const auto& choice : choices_) build(choice, choice.get(), out);
    if (!window_ || !window_->isShown()) return out;
    const auto layers = window_->subviews();
    // Window subviews go from the top-most down. Alerts and sheets among them are skipped, as they
    // were built above.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (!dynamic_cast<const ChoiceView*>(it->get())) build(*it, it->get(), out);
    return out;
}

std::vector<Element> FrontScreen::elements() const {
    std::vector<Element> out;
    // Depth first in pre-order: each view, then its bar items, then its children.
    std::function<void(const Node&)> add = [&](const Node& node) {
        out.emplace_back(node.view);
        appendItems(node.view, out);
        for (const auto& child : node.children) add(child);
    };
    for (const auto& node : tree()) add(node);
    return out;
}

}  // namespace kit::driver
