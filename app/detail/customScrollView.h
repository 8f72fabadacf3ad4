#pragma once
// A scroll view that does not handle the touches it receives but passes them on to its next
// responder (its superview), so that the screen behind it sees taps made on its content.
#include <memory>

#include "ui/ScrollView.h"

class customScrollView final : public kit::ScrollView {
public:
    using kit::ScrollView::ScrollView;
    static std::shared_ptr<customScrollView> create(kit::Rect frame = {}) {
        return std::make_shared<customScrollView>(frame);
    }

    void touchesBegan(kit::Point point) override { kit::View::touchesBegan(point); }
    bool handlesTouches() const override { return true; }
};
