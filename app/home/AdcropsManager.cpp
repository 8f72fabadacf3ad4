/*
 * Runs one adcrops look-up. checkAdcropsList resets the state and makes a list controller, the
 * controller's reply fills a list of apps, and checkAppStoreURL picks the link for the requested
 * store id and tells the waiting screen.
 */
#include "home/AdcropsManager.h"

#include "core/ReplyFields.h"
#include "core/UVAppli.h"
#include "core/ui/LocalizedAlert.h"

// A single manager, made on first call and kept for the life of the process.
std::shared_ptr<AdcropsManager> AdcropsManager::sharedManager() {
    static const auto manager = std::make_shared<AdcropsManager>();
    return manager;
}

// The link and the list are cleared first, so an earlier answer cannot carry into this look-up.
// The stored config_ is used again.
void AdcropsManager::checkAdcropsList(const std::string& storeID) {
    _store_id = storeID;
    _iTunes_Link.clear();
    _listOf8cropsApps.clear();
    initWith8chk(config_);
}

void AdcropsManager::initWith8chk(std::weak_ptr<kit::AdcropsConfigDelegate> config) {
    config_ = std::move(config);
    listController_ = kit::AdcropsListController::create(config_, weakSelf<kit::AdcropsListReceiver>());
    // If no controller can be made, nothing is requested and the screen hears nothing.
    if (!listController_) return;
    Load8clopsData();
}

void AdcropsManager::Load8clopsData() { listController_->requestDataList(); }

void AdcropsManager::dataListLoaded(kit::AdcropsListController& controller) {
    for (const kit::AdcropsEntry& entry : controller.dataList()) {
        auto app = std::make_shared<UVAppli>();
        app->setAppli_id(ReplyFields::id(kit::Value(entry.appId)));
        app->setAppstore_url(entry.linkURL);
        app->setStore_id(entry.storeId);
        _listOf8cropsApps.push_back(std::move(app));
    }
    checkAppStoreURL();
}

void AdcropsManager::checkAppStoreURL() {
    // The first app whose store id matches wins. With no match, or a match without a URL, the link
    // stays "".
    for (const auto& app : _listOf8cropsApps)
        if (app->store_id() == _store_id) {
            _iTunes_Link = app->appstore_url().value_or("");
            break;
        }
    // The list is emptied after each look-up, so the next one starts from a fresh reply.
    _listOf8cropsApps.clear();
    if (auto screen = retView_.lock()) screen->DataLoadSuccess(_iTunes_Link);
}

void AdcropsManager::dataListFailed(kit::AdcropsListController& /*controller*/, const kit::Error& error) {
    // The alert comes before DataLoadFailed, so the screen hears of the failure after the alert is
    // shown.
    showConnectionFailedAlert(error.description);
    if (auto screen = retView_.lock()) screen->DataLoadFailed();
}
