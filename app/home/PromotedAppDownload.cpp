#include "home/PromotedAppDownload.h"

#include "core/LocaleHelpers.h"
#include "core/StoreAddress.h"
#include "foundation/Bundle.h"
#include "foundation/URL.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

std::shared_ptr<kit::AlertView> showStoreConfirmation(std::weak_ptr<kit::AlertViewDelegate> delegate, int tag) {
    const auto& bundle = kit::Bundle::main();
    auto alert = kit::AlertView::create(bundle.localizedString("Move to AppStore"), bundle.localizedString("Is it ok?"),
                                        std::move(delegate), bundle.localizedString("No"),
                                        {bundle.localizedString("Yes")});
    alert->setTag(tag);
    alert->show();
    return alert;
}

std::string trackingLink(const std::string& link, std::int64_t userID, const std::string& campaignID) {
    return link + "&suid=" + std::to_string(userID) + "&sad=" + encodeAsURIComponent(campaignID);
}

bool openStoreAddress(const std::string& address) { return isStoreAddress(address) && openAddress(address); }

bool openAddress(const std::string& address) {
    const auto url = kit::URL::parse(address);
    return url && kit::Application::shared().openURL(*url);
}
