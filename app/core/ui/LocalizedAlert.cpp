/*
 * Builds and shows alerts from the main bundle's localized strings; the empty third argument of
 * each alert is the absent delegate.
 */
#include "core/ui/LocalizedAlert.h"

#include "foundation/Bundle.h"
#include "ui/AlertView.h"

void showLocalizedAlert(const std::string& title, const std::string& message, const std::string& button) {
    const auto& bundle = kit::Bundle::main();
    kit::AlertView::create(bundle.localizedString(title), bundle.localizedString(message), {},
                           bundle.localizedString(button))
        ->show();
}

void showCheckConnectionAlert() {
    showLocalizedAlert("Connection failed.",
                       "We're afraid to ask you but please check your connection status and try again.", "OK");
}

void showConnectionFailedAlert(const std::string& description) {
    const auto& bundle = kit::Bundle::main();
    // The description is passed through unlocalized, unlike the title and the button.
    kit::AlertView::create(bundle.localizedString("Connection failed."), description, {}, bundle.localizedString("OK"))
        ->show();
}
