#pragma once
// A control: a view with enabled, selected and highlighted states that sends actions to targets
// per control event. The driver's tap sends TouchUpInside through sendActionsForControlEvents().
#include <cstdint>

#include "ui/TargetAction.h"
#include "ui/View.h"

namespace kit {

enum ControlEvent : std::uint32_t {
    ControlEventTouchDown = 1 << 0,
    ControlEventTouchUpInside = 1 << 6,
    ControlEventTouchUpOutside = 1 << 7,
    ControlEventValueChanged = 1 << 12,
    ControlEventEditingDidBegin = 1 << 16,
    ControlEventEditingChanged = 1 << 17,
    ControlEventEditingDidEnd = 1 << 18,
    ControlEventEditingDidEndOnExit = 1 << 19,
    ControlEventAllEvents = 0xFFFFFFFF,
};

enum ControlState : std::uint32_t {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1 << 0,
    ControlStateDisabled = 1 << 1,
    ControlStateSelected = 1 << 2,
};

class Control : public View {
public:
    using View::View;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    std::uint32_t state() const;

    template <class T, class A>
    void addTarget(const std::shared_ptr<T>& target, A action, std::uint32_t events) {
        actions_.add(target, action, events);
    }
    template <class T, class A>
    void removeTarget(const T* target, A action, std::uint32_t events) {
        actions_.remove(target, action, events);
    }
    void removeAllTargets() { actions_.removeTarget(nullptr, ControlEventAllEvents); }
    bool hasActions(std::uint32_t events) const { return actions_.hasActions(events); }

    // Sends the actions of `events` with this control as the sender. Nothing when disabled.
    void sendActionsForControlEvents(std::uint32_t events);

    void describe(Dict& out) const override;

private:
    TargetActionList actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace kit
