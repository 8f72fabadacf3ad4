/*
 * Keeps the on state and a fixed 79 × 27 size, since the constructor and setFrame keep only the
 * origin; setOn changes state silently, while toggle flips it and sends ValueChanged.
 */
#include "ui/Switch.h"

namespace kit {

Switch::Switch(Rect frame) : Control(Rect(frame.origin, {79, 27})) {}

std::shared_ptr<Switch> Switch::create(Rect frame) { return std::make_shared<Switch>(frame); }

void Switch::setOn(bool on, bool) { on_ = on; }

bool Switch::toggle() {
    if (!isEnabled()) return false;
    on_ = !on_;
    sendActionsForControlEvents(ControlEventValueChanged);
    return true;
}

void Switch::setFrame(Rect frame) { Control::setFrame(Rect(frame.origin, {79, 27})); }

void Switch::describe(Dict& out) const {
    Control::describe(out);
    out.set("on", on_);
}

}  // namespace kit
