/*
 * Builds the settings-detail page for a page id and manual index, marks it as modal, and presents
 * it over the given screen.
 */
#include "shortcut/ShortcutHelp.h"

#include "account/SettingDetailViewController.h"
#include "ui/NavigationController.h"

void presentShortcutHelp(kit::ViewController& presenter, int pageID, int manualIndex) {
    auto help = SettingDetailViewController::create();
    help->setPageID(pageID);
    help->setManualIndex(manualIndex);
    help->setIsShowModalView(true);
    // The page is wrapped in its own navigation controller, and that controller is what gets
    // presented.
    auto navigation = kit::NavigationController::create(help);
    navigation->setModalPresentationStyle(kit::ModalPresentationStyle::FullScreen);
    navigation->setModalTransitionStyle(kit::ModalTransitionStyle::CoverVertical);
    presenter.presentViewController(navigation, true);
}
