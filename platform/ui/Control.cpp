/*
 * Derives a control's state bits from its three flags, and sends its actions only while it is
 * enabled, holding a strong reference to itself while they run.
 */
#include "ui/Control.h"

namespace kit {

std::uint32_t Control::state() const {
    // The bits combine: a disabled, selected control reports 2 | 4 = 6.
    std::uint32_t s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

void Control::sendActionsForControlEvents(std::uint32_t events) {
    if (!enabled_) return;
    auto self = strongSelf<Control>();  // an action may remove this control from its superview
    actions_.send(*self, events);
}

void Control::describe(Dict& out) const {
    View::describe(out);
    // Only values that differ from the defaults are written.
    if (!enabled_) out.set("enabled", false);
    if (selected_) out.set("selected", true);
}

}  // namespace kit
