#pragma once
// A view that lays its subviews out again when its size changes, each by its autoresizing mask:
// on each axis the change is shared among the flexible parts (left or top margin, width or
// height, right or bottom margin) in proportion to their sizes, equally when they are all 0; a
// subview with no flexible part on an axis keeps its place and size there. Screens use it as the
// root view that their container sizes (under a navigation bar, above a tab bar).
#include <memory>

#include "ui/View.h"

class AutoresizingView : public kit::View {
public:
    using kit::View::View;
    static std::shared_ptr<AutoresizingView> create(kit::Rect frame) {
        return std::make_shared<AutoresizingView>(frame);
    }

    void setFrame(kit::Rect frame) override;
};
