#include "driver/Covering.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "driver/ClassName.h"
#include "driver/Element.h"
#include "driver/FrontScreen.h"
#include "driver/Handles.h"
#include "driver/NumberText.h"
#include "ui/ChoiceView.h"
#include "ui/ContainerView.h"
#include "ui/FirstResponder.h"
#include "ui/HitTest.h"
#include "ui/NavigationBar.h"
#include "ui/TabBar.h"
#include "ui/Toolbar.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace kit::driver {
namespace {

struct Cover {
    Rect rect;
    const View* view;  // laid over the covered view, holding what takes the touches; none for the keyboard
};

std::shared_ptr<View> shared(const View& view) {
    return std::const_pointer_cast<View>(std::dynamic_pointer_cast<const View>(view.shared_from_this()));
}

// `view` and every view it lies in.
std::vector<const View*> holdersOf(const View& view) {
    std::vector<const View*> out{&view};
    for (auto holder = view.superview(); holder; holder = holder->superview()) out.push_back(holder.get());
    return out;
}

// The view laid over `view` that holds `over`: the one of its ancestors (or itself) whose
// superview holds `view` too. `holders` are `view` and every view it lies in.
const View& branchOf(const View& over, const std::vector<const View*>& holders) {
    const auto holds = [&holders](const View* v) { return std::find(holders.begin(), holders.end(), v) != holders.end(); };
    const View* branch = &over;
    std::shared_ptr<View> holder;
    for (auto parent = over.superview(); parent && !holds(parent.get()); parent = parent->superview()) {
        holder = parent;
        branch = holder.get();
    }
    return *branch;
}

bool isPlainView(const View& view) {
    const auto& type = typeid(view);
    return type == typeid(View) || type == typeid(ContainerView);
}

// The class that names `view` to a person: its own, or the controller's whose view it is; "" for a
// plain view of no controller.
std::string classNaming(const View& view) {
    if (!isPlainView(view)) return displayName(className(view));
    const auto controller = view.viewController();
    return controller ? displayName(className(*controller)) : std::string();
}

// "TermsPanel @6 (0,64 320x504)", "View @6 in SomeViewController (0,64 320x504)": its class where
// it has one, else the nearest one it lies in (the window aside), its handle once, and its place.
std::string coverName(const FrontScreen& screen, const View& view) {
    if (dynamic_cast<const TabBar*>(&view)) return "the tab bar";
    if (dynamic_cast<const Toolbar*>(&view)) return "a toolbar";
    if (dynamic_cast<const NavigationBar*>(&view)) return "the navigation bar";
    const Element element(shared(view));
    std::string name = element.describe();
    if (const auto handle = handleOf(view); handle && !element.texts().empty()) name += " " + handleText(*handle);
    if (isPlainView(view)) {
        if (const auto controller = view.viewController()) {
            name += " of " + displayName(className(*controller));
        } else {
            for (auto holder = view.superview(); holder && !dynamic_cast<const Window*>(holder.get());
                 holder = holder->superview())
                if (const std::string named = classNaming(*holder); !named.empty()) {
                    name += " in " + named;
                    break;
                }
        }
    }
    return name + " (" + rectText(screen.windowFrame(view)) + ")";
}

// What takes the touches over `view` within `visible`, in drawing order: the views a hit test
// finds before it, each named after the view laid over it that holds it, then the keyboard.
std::vector<Cover> coversOf(const FrontScreen& screen, const View& view, const Rect& visible) {
    std::vector<Cover> out;
    const View* layer = screen.layerOf(view);
    const View* root = dynamic_cast<const ChoiceView*>(layer) ? layer : screen.window().get();
    if (!root) return out;
    const auto inFront = screen.touchAreas(*root).inFrontOf(view);
    std::vector<const View*> holders;
    for (auto area = inFront.rbegin(); area != inFront.rend(); ++area) {
        if (!area->rect.intersects(visible)) continue;
        if (holders.empty()) holders = holdersOf(view);
        out.push_back({area->rect, &branchOf(*area->view, holders)});
    }
    if (layer == root) return out;
    // The keyboard is up while the view holding it lies on screen (a screen gone takes it along).
    if (const auto holder = FirstResponder::current();
        holder && screen.layerOf(*holder) && FirstResponder::keyboardFrame().intersects(visible))
        out.push_back({FirstResponder::keyboardFrame(), nullptr});
    return out;
}

// Regions count in steps of 1/kGrid point.
constexpr double kGrid = 64;

int onGrid(double value) { return static_cast<int>(std::lround(std::clamp(value, -1e7, 1e7) * kGrid)); }

// Whether a `width` x `height` fingertip fits in `visible` clear of every cover. The places its
// top-left corner may take: `visible` less its far edges, less each cover grown up and left by
// the fingertip (touching an edge is clear of it).
bool fingertipFits(const Rect& visible, const std::vector<Cover>& covers, double width, double height) {
    const int w = onGrid(width), h = onGrid(height);
    const int x = onGrid(visible.minX()), y = onGrid(visible.minY());
    const cairo_rectangle_int_t room{x, y, onGrid(visible.maxX()) - w - x + 1, onGrid(visible.maxY()) - h - y + 1};
    if (room.width <= 0 || room.height <= 0) return false;
    cairo_region_t* places = cairo_region_create_rectangle(&room);
    for (const auto& cover : covers) {
        const int left = onGrid(cover.rect.minX()) - w + 1, top = onGrid(cover.rect.minY()) - h + 1;
        const cairo_rectangle_int_t grown{left, top, onGrid(cover.rect.maxX()) - left, onGrid(cover.rect.maxY()) - top};
        if (grown.width > 0 && grown.height > 0) cairo_region_subtract_rectangle(places, &grown);
    }
    const bool fits = !cairo_region_is_empty(places);
    cairo_region_destroy(places);
    return fits;
}

bool reached(const FrontScreen& screen, const View& view, const Rect& visible, const std::vector<Cover>& covers) {
    const Rect frame = screen.windowFrame(view);
    return fingertipFits(visible, covers, std::min(kFingertip, frame.width()), std::min(kFingertip, frame.height()));
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

}  // namespace

std::string rectText(const Rect& rect) {
    return numberText(rect.x()) + "," + numberText(rect.y()) + " " + sizeText(rect.size);
}

std::string sizeText(const Size& size) { return numberText(size.width) + "x" + numberText(size.height); }

std::string whyCovered(const FrontScreen& screen, const View& view, const Rect& visible) {
    const auto covers = coversOf(screen, view, visible);
    if (reached(screen, view, visible, covers)) return {};
    const Rect frame = screen.windowFrame(view);
    const std::string name = Element(shared(view)).describe();
    if (covers.empty())
        return name + " shows too little of itself to touch (" + rectText(visible) + " of " + rectText(frame) + ")";
    std::vector<std::string> names;
    for (const auto& cover : covers)
        if (const auto named = cover.view ? coverName(screen, *cover.view) : "the keyboard";
            std::find(names.begin(), names.end(), named) == names.end())
            names.push_back(named);
    return name + " is covered by " + joined(names);
}

std::vector<std::shared_ptr<View>> coveringViews(const FrontScreen& screen, const View& view, const Rect& visible) {
    const auto covers = coversOf(screen, view, visible);
    std::vector<std::shared_ptr<View>> out;
    if (reached(screen, view, visible, covers)) return out;
    for (const auto& cover : covers)
        if (cover.view && std::find(out.begin(), out.end(), shared(*cover.view)) == out.end())
            out.push_back(shared(*cover.view));
    return out;
}

}  // namespace kit::driver
