#pragma once
// A scroll view that does not handle the touches it receives but passes them on to its next
// responder (its superview), so that the screen behind it sees taps made on its content. A tap
// of the driver reaches it as such a touch.
#include <memory>

#include "ui/ScrollView.h"

class customScrollView final : public kit::ScrollView {
public:
    using kit::ScrollView::ScrollView;
    static std::shared_ptr<customScrollView> create(kit::Rect frame = {});

    void touchesBegan(kit::Point point) override;

private:
    void tapped();
};
