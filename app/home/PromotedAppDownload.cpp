/*
 * Shows the store confirmation alert and builds a promoted app's tracking link.
 */
#include "home/PromotedAppDownload.h"

#include "core/LocaleHelpers.h"
#include "foundation/Bundle.h"
#include "ui/AlertView.h"

std::shared_ptr<kit::AlertView> showStoreConfirmation(std::weak_ptr<kit::AlertViewDelegate> delegate, int tag) {
    const auto& bundle = kit::Bundle::main();
    auto alert = kit::AlertView::create(bundle.localizedString("Move to AppStore"), bundle.localizedString("Is it ok?"),
                                        std::move(delegate), bundle.localizedString("No"),
                                        {bundle.localizedString("Yes")});
    // The tag is set before show, so the delegate can read it in every callback.
    alert->setTag(tag);
    alert->show();
    return alert;
}

std::string trackingLink(const std::string& link, std::int64_t userID, const std::string& campaignID) {
    // The parameters begin with "&", so the given link should already carry a query. For user 42
    // and campaign "x1" this appends "&suid=42&sad=x1".
    return link + "&suid=" + std::to_string(userID) + "&sad=" + encodeAsURIComponent(campaignID);
}
