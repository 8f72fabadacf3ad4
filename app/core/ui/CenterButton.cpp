#include "core/ui/CenterButton.h"

#include "core/AppDelegate.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/UVNavigationController.h"
#include "ui/Button.h"

void deselectCenterButton() {
    if (auto app = AppDelegate::shared())
        if (auto button = app->tabBarController()->centerButton()) button->setSelected(false);
}
