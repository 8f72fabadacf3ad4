#pragma once
// An on/off switch. setOn() sends nothing; the driver's toggle() flips it as a person does and
// sends ValueChanged. Its size is fixed at 79 × 27, as on the platform.
#include <memory>

#include "ui/Control.h"

namespace kit {

class Switch : public Control {
public:
    explicit Switch(Rect frame = {});
    static std::shared_ptr<Switch> create(Rect frame = {});

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    bool toggle();  // false, changing nothing, when disabled

    void setFrame(Rect frame) override;  // keeps the fixed size
    void describe(Dict& out) const override;  // "on"

private:
    bool on_ = false;
};

}  // namespace kit
