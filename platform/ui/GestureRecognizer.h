#pragma once
// A single-tap recognizer: target-action pairs (the action takes the recognizer or nothing),
// attached to one view. The view does not know its recognizers: a registry keeps each recognizer
// alive while its view lives, and the driver finds them with recognizersFor() and fires them.
// Main thread only.
#include <memory>
#include <vector>

#include "foundation/Object.h"
#include "ui/TargetAction.h"
#include "ui/View.h"

namespace kit {

class TapGestureRecognizer : public Object {
public:
    TapGestureRecognizer() = default;
    template <class T, class A>
    static std::shared_ptr<TapGestureRecognizer> create(const std::shared_ptr<T>& target, A action) {
        auto recognizer = std::make_shared<TapGestureRecognizer>();
        recognizer->addTarget(target, action);
        return recognizer;
    }

    template <class T, class A>
    void addTarget(const std::shared_ptr<T>& target, A action) {
        actions_.add(target, action, kRecognized);
    }
    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Attaches to `view` (leaving any view it had); the view keeps it from then on.
    void addToView(const std::shared_ptr<View>& view);
    void removeFromView();
    std::shared_ptr<View> view() const { return view_.lock(); }
    static std::vector<std::shared_ptr<TapGestureRecognizer>> recognizersFor(const View& view);

    bool fire();  // the driver's tap: false when disabled or without a view

private:
    static constexpr std::uint32_t kRecognized = 1;
    TargetActionList actions_;
    std::weak_ptr<View> view_;
    int tapsRequired_ = 1;
    bool enabled_ = true;
};

}  // namespace kit
