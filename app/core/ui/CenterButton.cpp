/*
 * Reaches the centre button through the shared delegate's tab bar controller; each call does
 * nothing when the delegate, its controller or the button is missing.
 */
#include "core/ui/CenterButton.h"

#include "core/AppDelegate.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/UVNavigationController.h"
#include "ui/Button.h"

namespace {

std::shared_ptr<kit::Button> centerButton() {
    auto app = AppDelegate::shared();
    if (!app || !app->tabBarController()) return nullptr;
    return app->tabBarController()->centerButton();
}

}  // namespace

void deselectCenterButton() {
    if (auto button = centerButton()) button->setSelected(false);
}

void setCenterButtonHidden(bool hidden) {
    if (auto button = centerButton()) button->setHidden(hidden);
}

void appearOffPostTab() {
    deselectCenterButton();
    // Clears the delegate's main view even when the button is missing.
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
}
