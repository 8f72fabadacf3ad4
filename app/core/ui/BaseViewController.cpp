/*
 * Sets up the tabs and the raised centre button of the tab bar controller.
 * addCenterButtonWithImage needs the tab bar to exist; centerButtonTouched is the button's target,
 * and the controller holds the button only weakly, its view holding it as a subview.
 */
#include "core/ui/BaseViewController.h"

#include "ui/TabBar.h"
#include "ui/TabBarItem.h"

std::shared_ptr<kit::ViewController> BaseViewController::viewControllerWithTabTitle(
    std::string title, std::shared_ptr<const kit::Image> image) {
    auto controller = std::make_shared<kit::ViewController>();
    kit::TabBarItem& item = controller->tabBarItem();
    item.setTitle(std::move(title));
    item.setImage(std::move(image));
    item.setTag(0);
    return controller;
}

void BaseViewController::addCenterButtonWithImage(std::shared_ptr<const kit::Image> image,
                                                  std::shared_ptr<const kit::Image> highlightImage) {
    auto button = kit::Button::create(kit::ButtonType::Custom);
    button->setAutoresizingMask(kit::AutoresizingFlexibleMargins);
    // Without an image the button has zero size and sits at the tab bar's centre.
    const kit::Size size = image ? image->size() : kit::Size{};
    button->setFrame(kit::Rect({0, 0}, size));
    button->setBackgroundImage(std::move(image), kit::ControlStateNormal);
    button->setBackgroundImage(std::move(highlightImage), kit::ControlStateSelected);
    button->addTarget(strongSelf<BaseViewController>(), &BaseViewController::centerButtonTouched,
                      kit::ControlEventTouchUpInside);

    auto container = view();  // lays the tab bar out
    const kit::Rect bar = tabBar()->frame();
    // Example: a 59-point image over a 49-point bar gives a rise of 10, so the centre moves up 5
    // and the button's bottom meets the bar's bottom; a shorter image stays centred.
    const double rise = size.height - bar.height();
    kit::Point center{bar.midX(), bar.midY()};
    if (rise >= 0) center.y -= rise / 2;
    button->setCenter(center);
    container->addSubview(button);
    centerButton_ = button;
}

void BaseViewController::centerButtonTouched() {
    // Selects tab 2 in code; the button is marked selected only if it still exists.
    setSelectedIndex(2);
    if (auto button = centerButton()) button->setSelected(true);
}

void BaseViewController::hideExistingTabBar() {
    for (const auto& subview : view()->subviews()) {
        if (std::dynamic_pointer_cast<kit::TabBar>(subview)) {
            subview->setHidden(true);
            return;
        }
    }
}

void BaseViewController::centerButtonHide() {
    if (auto superview = view()->superview()) superview->setHidden(true);
}

bool BaseViewController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation /*orientation*/) const {
    return false;
}
