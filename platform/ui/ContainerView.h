#pragma once
// The view of a container controller (navigation, tab bar): it lays its children out again
// through onLayout whenever its frame changes or a child asks for it.
#include <functional>
#include <memory>

#include "ui/View.h"

namespace kit {

class ContainerView : public View {
public:
    using View::View;
    static std::shared_ptr<ContainerView> create(Rect frame) { return std::make_shared<ContainerView>(frame); }

    void layoutSubviews() override {
        if (onLayout) onLayout();
    }

    std::function<void()> onLayout;
};

}  // namespace kit
