#include "ui/HitTest.h"

#include <algorithm>
#include <optional>

#include "ui/ChoiceView.h"

namespace kit {
namespace {

using Visit = std::function<bool(const View&, const Rect&)>;

const Rect kEverywhere(-1e15, -1e15, 2e15, 2e15);

std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    const double x1 = std::max(a.minX(), b.minX()), x2 = std::min(a.maxX(), b.maxX());
    const double y1 = std::max(a.minY(), b.minY()), y2 = std::min(a.maxY(), b.maxY());
    if (x2 <= x1 || y2 <= y1) return std::nullopt;
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

class Walk {
public:
    Walk(const View& root, const View* until, const Visit& visit) : root_(root), until_(until), visit_(visit) {}

    // `area`: the view's bounds placed in the walk's coordinates; `clip`: the part the views it lies
    // in let through, none when they let nothing through. False once the walk has ended.
    bool view(const View& view, const Rect& area, const std::optional<Rect>& clip, bool takes) {
        if (&view == until_) return false;
        if (view.isHidden() || view.alpha() <= 0) return true;
        if (&view != &root_ && dynamic_cast<const ChoiceView*>(&view)) return true;
        takes = takes && view.isUserInteractionEnabled();
        if ((!takes || !clip) && !until_) return true;  // nothing in it takes touches
        const std::optional<Rect> inner = view.clipsSubviews() && clip ? intersection(*clip, area) : clip;
        const Point origin{area.x() - view.bounds().x(), area.y() - view.bounds().y()};
        const auto& subviews = view.subviews();
        for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
            const Rect frame = (*it)->frame();
            const Rect placed(origin.x + frame.x(), origin.y + frame.y(), frame.width(), frame.height());
            if (!this->view(**it, placed, inner, takes)) return false;
        }
        const auto shown = takes && clip ? intersection(*clip, area) : std::nullopt;
        return !shown || visit_(view, *shown);
    }

private:
    const View& root_;
    const View* until_;
    const Visit& visit_;
};

}  // namespace

void forEachTouchArea(const View& root, const View* until, const Visit& visit) {
    Walk(root, until, visit).view(root, root.convertRectToWindow(root.bounds()), kEverywhere, true);
}

std::shared_ptr<View> View::hitTest(Point point) const {
    const View* found = nullptr;
    const Visit visit = [&](const View& view, const Rect& area) {
        const bool within = point.x >= area.minX() && point.x < area.maxX() && point.y >= area.minY() && point.y < area.maxY();
        if (within) found = &view;
        return !within;
    };
    Walk(*this, nullptr, visit).view(*this, bounds(), kEverywhere, true);
    return found ? std::const_pointer_cast<View>(std::dynamic_pointer_cast<const View>(found->shared_from_this())) : nullptr;
}

}  // namespace kit
