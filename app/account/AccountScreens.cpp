/*
 * Pushes a help page onto the caller's navigation stack and does nothing if there is no stack.
 * Hides the login toolbar through the app delegate when one exists.
 */
#include "account/AccountScreens.h"

#include "account/SettingDetailViewController.h"
#include "core/AppDelegate.h"
#include "ui/NavigationController.h"

void pushHelpPage(kit::ViewController& from, int pageID) {
    auto help = SettingDetailViewController::create();
    help->setPageID(pageID);
    help->setHidesBottomBarWhenPushed(true);
    if (auto navigation = from.navigationController()) navigation->pushViewController(help, true);
}

void hideLoginToolbar() {
    if (auto app = AppDelegate::shared()) {
        app->dispLoginMenu(false);
        app->setMainView(nullptr);
    }
}
