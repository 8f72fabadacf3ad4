/*
 * Runs the headless view tree. Geometry setters refit children by their autoresizing masks and
 * then lay out, and conversion walks up to the root. Each view owns its subviews strongly and
 * reaches its superview through a weak pointer, so every walk upward locks each step. Adding and
 * inserting go through adopt(), and they and removeFromSuperview() end with didMoveToSuperview()
 * on the moved view.
 */
#include "ui/View.h"

#include <algorithm>
#include <atomic>

#include "ui/Autoresizing.h"
#include "ui/FirstResponder.h"
#include "ui/Window.h"

namespace kit {

namespace {
std::atomic<std::size_t> liveViews = 0;
}  // namespace

View::View(Rect frame) : frame_(frame) { ++liveViews; }
View::~View() { --liveViews; }
std::size_t View::liveCount() { return liveViews; }

void View::setFrame(Rect frame) {
    const Size before = frame_.size;
    frame_ = frame;
    // Children are refitted from the old size to the new. A copy of the list is walked, so a
    // child's setFrame or layout that changes this view's subviews leaves the loop intact. Layout
    // runs even when only the origin moved.
    if (!(before == frame.size))
        for (const auto& child : std::vector(subviews_)) {
            const Rect fitted = autoresizedFrame(child->frame(), child->autoresizingMask(), before, frame.size);
            if (fitted != child->frame()) child->setFrame(fitted);
        }
    layoutSubviews();
}

void View::setBounds(Rect bounds) {
    boundsOrigin_ = bounds.origin;
    // The new size is applied around the current centre. Frame (0,0,100,100) given bounds size
    // 50x50 keeps centre (50,50) and becomes (25,25,50,50).
    if (!(bounds.size == frame_.size)) {
        const Point c = center();
        setFrame(Rect(c.x - bounds.width() / 2, c.y - bounds.height() / 2, bounds.width(), bounds.height()));
    }
}

void View::setCenter(Point center) {
    frame_.origin = {center.x - frame_.width() / 2, center.y - frame_.height() / 2};
}

void View::setAlpha(double alpha) { alpha_ = std::clamp(alpha, 0.0, 1.0); }

Rect View::convertRectToSuperview(Rect rect) const {
    const Rect placed = placedFrame();
    // This is the placed origin less the scroll offset. Placed at (10,20) with bounds origin
    // (0,5), a rect at (1,1) lands at (11,16).
    rect.origin.x += placed.x() - boundsOrigin_.x;
    rect.origin.y += placed.y() - boundsOrigin_.y;
    return rect;
}

Rect View::convertRectToWindow(Rect rect) const {
    std::shared_ptr<View> holder;  // keeps each superview while it is read
    for (const View* v = this; v; v = holder.get()) {
        rect = v->convertRectToSuperview(rect);
        holder = v->superview_.lock();
    }
    return rect;
}

void View::adopt(const std::shared_ptr<View>& view) {
    // The view is unlinked from its old parent first, so re-adding a view to its own parent moves
    // it rather than listing it twice.
    if (auto old = view->superview_.lock()) {
        std::erase(old->subviews_, view);
    }
    view->superview_ = weakSelf<View>();
}

void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view || view.get() == this) return;
    // A copy is taken because the argument may refer to an entry of the old parent's list, which
    // adopt() erases.
    auto keep = view;
    adopt(keep);
    subviews_.push_back(keep);
    keep->didMoveToSuperview();
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view || view.get() == this) return;
    auto keep = view;
    adopt(keep);
    // An index past the end appends. It is clamped after adopt(), which may have shortened this
    // list.
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), keep);
    keep->didMoveToSuperview();
}

// A field taken off the screen gives up the keyboard, as on a phone.
void View::removeFromSuperview() {
    auto parent = superview_.lock();
    if (!parent) return;
    // This view is held so that erasing the parent's reference cannot destroy it mid-call. Editing
    // ends while the view is still in the tree.
    auto self = strongSelf<View>();
    FirstResponder::endEditing(*this);
    std::erase(parent->subviews_, self);
    superview_.reset();
    didMoveToSuperview();
}

void View::bringSubviewToFront(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [view](const auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
}

void View::sendSubviewToBack(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [view](const auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
}

bool View::isDescendantOf(const View* view) const {
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v == view) return true;
    return false;
}

std::shared_ptr<View> View::viewWithTag(std::int64_t tag) {
    // The search is preorder. An untagged view has tag 0, so asking for 0 finds the first of
    // those.
    if (tag_ == tag) return strongSelf<View>();
    for (const auto& subview : subviews_)
        if (auto found = subview->viewWithTag(tag)) return found;
    return nullptr;
}

std::shared_ptr<Window> View::window() const {
    auto root = std::dynamic_pointer_cast<const View>(weak_from_this().lock());
    while (root) {
        auto parent = root->superview_.lock();
        if (!parent) break;
        root = parent;
    }
    // Null when the topmost ancestor is not a Window.
    return std::const_pointer_cast<Window>(std::dynamic_pointer_cast<const Window>(root));
}

void View::sizeToFit() {
    const Size fitted = sizeThatFits(frame_.size);
    setFrame(Rect(frame_.origin, fitted));
}

void View::touchesBegan(Point point) {
    // A view without a superview drops the touch.
    if (auto parent = superview_.lock()) parent->touchesBegan(point);
}

void View::touchesEnded(Point point) {
    if (auto parent = superview_.lock()) parent->touchesEnded(point);
}

void View::describe(Dict& out) const {
    // The frame is always written; the rest only when it differs from its default.
    out.set("frame", Array{frame_.x(), frame_.y(), frame_.width(), frame_.height()});
    if (tag_ != 0) out.set("tag", tag_);
    if (hidden_) out.set("hidden", true);
    if (alpha_ < 1) out.set("alpha", alpha_);
    if (!accessibilityLabel_.empty()) out.set("accessibilityLabel", accessibilityLabel_);
}

}  // namespace kit
