/*
 * Keeps segments as a vector of title and enabled flag, indexed by int, with isValid guarding each
 * indexed access. selected_ is -1 or a valid index. Only select sends an action; the setters
 * change state without sending anything.
 */
#include "ui/SegmentedControl.h"

#include <algorithm>

namespace kit {

SegmentedControl::SegmentedControl(std::vector<std::string> items) {
    for (auto& title : items) segments_.push_back({std::move(title), true});
}

std::shared_ptr<SegmentedControl> SegmentedControl::create(std::vector<std::string> items) {
    return std::make_shared<SegmentedControl>(std::move(items));
}

std::string SegmentedControl::titleForSegmentAtIndex(int index) const {
    return isValid(index) ? segments_[static_cast<std::size_t>(index)].title : std::string();
}

void SegmentedControl::setTitle(std::string title, int index) {
    if (isValid(index)) segments_[static_cast<std::size_t>(index)].title = std::move(title);
}

void SegmentedControl::insertSegmentWithTitle(std::string title, int index, bool) {
    // Out-of-range indices clamp: a negative index inserts first, and one past the end appends.
    const int at = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + at, {std::move(title), true});
    // Keeps the same segment selected when inserting at or before it. For example, with segment 1
    // selected, an insert at 0 makes the selection 2; with none selected (-1), nothing shifts.
    if (selected_ >= at) ++selected_;
}

void SegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = -1;
}

void SegmentedControl::setSelectedSegmentIndex(int index) { selected_ = isValid(index) ? index : -1; }

void SegmentedControl::setEnabled(bool enabled, int index) {
    if (isValid(index)) segments_[static_cast<std::size_t>(index)].enabled = enabled;
}

bool SegmentedControl::isEnabledForSegmentAtIndex(int index) const {
    return isValid(index) && segments_[static_cast<std::size_t>(index)].enabled;
}

bool SegmentedControl::select(int index) {
    if (!isEnabled() || !isEnabledForSegmentAtIndex(index)) return false;
    // A repeated tap on the selected segment is ignored unless the control is momentary.
    if (!momentary_ && selected_ == index) return false;
    selected_ = index;
    sendActionsForControlEvents(ControlEventValueChanged);
    // Cleared only after the actions have run, so they read the tapped index.
    if (momentary_) selected_ = -1;
    return true;
}

void SegmentedControl::describe(Dict& out) const {
    Control::describe(out);
    Array items;
    for (const auto& segment : segments_) items.emplace_back(segment.title);
    out.set("items", std::move(items));
    if (selected_ >= 0) out.set("selected", selected_);
}

}  // namespace kit
