/*
 * Adds a tap recognizer that turns each tap into a touchesBegan call, which skips the scroll
 * view's own handling and uses View's instead.
 */
#include "detail/customScrollView.h"

#include "ui/GestureRecognizer.h"

std::shared_ptr<customScrollView> customScrollView::create(kit::Rect frame) {
    auto view = std::make_shared<customScrollView>(frame);
    kit::TapGestureRecognizer::create(std::static_pointer_cast<customScrollView>(view), &customScrollView::tapped)
        ->addToView(view);
    return view;
}

void customScrollView::touchesBegan(kit::Point point) { kit::View::touchesBegan(point); }

// The tap becomes a touch at the middle of the bounds; for example, bounds of 320 x 94 give (160,
// 47).
void customScrollView::tapped() { touchesBegan({bounds().width() / 2, bounds().height() / 2}); }
