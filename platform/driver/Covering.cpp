#include "driver/Covering.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "driver/Element.h"
#include "driver/FrontScreen.h"
#include "driver/Handles.h"
#include "ui/ChoiceView.h"
#include "ui/FirstResponder.h"
#include "ui/NavigationBar.h"
#include "ui/TabBar.h"
#include "ui/Toolbar.h"

namespace kit::driver {
namespace {

struct Cover {
    std::string name;
    Rect rect;
};

std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

std::shared_ptr<View> shared(const View& view) {
    return std::const_pointer_cast<View>(std::dynamic_pointer_cast<const View>(view.shared_from_this()));
}

bool isBar(const View& view) {
    return dynamic_cast<const TabBar*>(&view) || dynamic_cast<const Toolbar*>(&view) ||
           dynamic_cast<const NavigationBar*>(&view);
}

bool takesTouches(const View& view) {
    for (auto v = shared(view); v; v = v->superview())
        if (!v->isUserInteractionEnabled()) return false;
    return true;
}

bool coversWhatIsUnder(const View& view) {
    return view.alpha() >= 1 && (isBar(view) || (view.backgroundColor().alpha > 0 && takesTouches(view)));
}

std::string coverName(const View& view) {
    if (dynamic_cast<const TabBar*>(&view)) return "the tab bar";
    if (dynamic_cast<const Toolbar*>(&view)) return "a toolbar";
    if (dynamic_cast<const NavigationBar*>(&view)) return "the navigation bar";
    const auto handle = handleOf(view);
    return Element(shared(view)).describe() + (handle ? " " + handleText(*handle) : "") + " (" +
           rectText(view.convertRectToWindow(view.bounds())) + ")";
}

void add(const FrontScreen& screen, const View& view, const Rect& visible, bool whole, std::vector<Cover>& out) {
    if (view.isHidden() || view.alpha() <= 0) return;
    if (whole || coversWhatIsUnder(view))
        if (const auto rect = screen.visibleRect(view); rect && rect->intersects(visible))
            out.push_back({coverName(view), *rect});
    for (const auto& subview : view.subviews()) add(screen, *subview, visible, false, out);
}

// Everything drawn over `view` that may cover some of `visible`.
std::vector<Cover> coversOf(const FrontScreen& screen, const View& view, const Rect& visible) {
    std::vector<Cover> out;
    const View* layer = screen.layerOf(view);
    std::shared_ptr<View> holder;
    for (const View* v = &view; v && v != layer; v = holder.get()) {
        holder = v->superview();
        if (!holder) break;
        const auto& siblings = holder->subviews();
        auto it = std::find_if(siblings.begin(), siblings.end(), [v](const auto& s) { return s.get() == v; });
        if (it != siblings.end())
            for (++it; it != siblings.end(); ++it) add(screen, **it, visible, false, out);
    }
    if (!layer || dynamic_cast<const ChoiceView*>(layer) || !screen.window()) return out;
    const auto& layers = screen.window()->subviews();
    auto it = std::find_if(layers.begin(), layers.end(), [layer](const auto& v) { return v.get() == layer; });
    if (it != layers.end())
        for (++it; it != layers.end(); ++it)
            if (!dynamic_cast<const ChoiceView*>(it->get()))
                add(screen, **it, visible, (*it)->isUserInteractionEnabled(), out);
    // The keyboard is up while the view holding it lies on screen (a screen gone takes it along).
    if (const auto holder = FirstResponder::current();
        holder && screen.layerOf(*holder) && FirstResponder::keyboardFrame().intersects(visible))
        out.push_back({"the keyboard", FirstResponder::keyboardFrame()});
    return out;
}

// `rect` less `hole`, as up to four rects: the bands above and below, then left and right between.
void subtract(const Rect& rect, const Rect& hole, std::vector<Rect>& out) {
    if (!rect.intersects(hole)) {
        out.push_back(rect);
        return;
    }
    const double top = std::max(rect.minY(), hole.minY());
    const double bottom = std::min(rect.maxY(), hole.maxY());
    if (hole.minY() > rect.minY()) out.emplace_back(rect.minX(), rect.minY(), rect.width(), hole.minY() - rect.minY());
    if (hole.maxY() < rect.maxY()) out.emplace_back(rect.minX(), hole.maxY(), rect.width(), rect.maxY() - hole.maxY());
    if (hole.minX() > rect.minX()) out.emplace_back(rect.minX(), top, hole.minX() - rect.minX(), bottom - top);
    if (hole.maxX() < rect.maxX()) out.emplace_back(hole.maxX(), top, rect.maxX() - hole.maxX(), bottom - top);
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

}  // namespace

std::string rectText(const Rect& rect) { return number(rect.x()) + "," + number(rect.y()) + " " + sizeText(rect.size); }

std::string sizeText(const Size& size) { return number(size.width) + "x" + number(size.height); }

std::string whyCovered(const FrontScreen& screen, const View& view, const Rect& visible) {
    const Rect frame = view.convertRectToWindow(view.bounds());
    const double width = std::min(kFingertip, frame.width());
    const double height = std::min(kFingertip, frame.height());
    const auto covers = coversOf(screen, view, visible);
    std::vector<Rect> open{visible};
    for (const auto& cover : covers) {
        std::vector<Rect> left;
        for (const auto& rect : open) subtract(rect, cover.rect, left);
        open = std::move(left);
    }
    const bool reached = std::any_of(open.begin(), open.end(), [&](const Rect& rect) {
        return rect.width() >= width && rect.height() >= height;
    });
    if (reached) return {};
    const std::string name = Element(shared(view)).describe();
    if (covers.empty())
        return name + " shows too little of itself to touch (" + rectText(visible) + " of " + rectText(frame) + ")";
    std::vector<std::string> names;
    for (const auto& cover : covers)
        if (std::find(names.begin(), names.end(), cover.name) == names.end()) names.push_back(cover.name);
    return name + " is covered by " + joined(names);
}

}  // namespace kit::driver
