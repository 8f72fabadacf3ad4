#pragma once
// The application's tab bar controller with a raised centre button over the middle tab (the post
// tab). The button lies above the tab bar in the controller's view, which keeps it; tapping it
// selects tab 2 and marks it selected. Screens deselect or hide it through centerButton(). It
// never rotates.
#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/TabBarController.h"

class BaseViewController : public kit::TabBarController {
public:
    static std::shared_ptr<BaseViewController> create() { return std::make_shared<BaseViewController>(); }

    // A new plain controller whose tab bar item has the title and image, tag 0.
    static std::shared_ptr<kit::ViewController> viewControllerWithTabTitle(std::string title,
                                                                           std::shared_ptr<const kit::Image> image);

    // Makes the centre button from the two images (normal, selected) and places it: centred on the
    // tab bar, or, for an image taller than the bar, raised so its lower edge meets the bar's.
    void addCenterButtonWithImage(std::shared_ptr<const kit::Image> image,
                                  std::shared_ptr<const kit::Image> highlightImage);
    void centerButtonTouched();
    // Hides the first tab bar among the subviews of the controller's view.
    void hideExistingTabBar();
    // Hides the superview of the controller's view.
    void centerButtonHide();
    std::shared_ptr<kit::Button> centerButton() const { return centerButton_.lock(); }

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const override;

private:
    std::weak_ptr<kit::Button> centerButton_;
};
