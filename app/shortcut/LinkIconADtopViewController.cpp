/*
 * Feeds the adcrops promoted apps into the recommended-apps tabs. initWith8chk creates the list
 * controller with this screen as its receiver and requests the list. dataListLoaded turns each
 * entry into a UVAppli and files it into the tabs. It also records the entry's store id for
 * denyStoreIds and each tab's size for frontCount, then loads the selected tab. startTab clears
 * the recorded ids and asks adcrops again, so every tab load waits for a fresh list.
 */
#include "shortcut/LinkIconADtopViewController.h"

#include <algorithm>
#include <charconv>

#include "core/ReplyFields.h"
#include "core/UVAppli.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LocalizedAlert.h"
#include "foundation/Bundle.h"
#include "ui/AlertView.h"

namespace {

// The price number as text, as a number describes itself: "0", "240", "1.5".
std::string numberText(double value) {
    // std::to_chars without a format gives the shortest text that reads back to the same double.
    // So 0.0 gives "0", 240.0 gives "240" and 1.5 gives "1.5".
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

void LinkIconADtopViewController::initWith8chk(std::weak_ptr<kit::AdcropsConfigDelegate> config) {
    // The screen is handed over as a weak receiver, so the controller does not keep it alive
    // through its callbacks.
    listController_ = kit::AdcropsListController::create(std::move(config), weakSelf<kit::AdcropsListReceiver>());
    Load8clopsData();
}

void LinkIconADtopViewController::Load8clopsData() {
    ActivityView_field_->setHidden(false);
    if (listController_) listController_->requestDataList();
}

void LinkIconADtopViewController::startTab(int /*tab*/) {
    // Cleared at once so that the old promoted ids are not denied while the new list is loading.
    IsFrom8cropsAppIdLists_.clear();
    Load8clopsData();
}

// The installed apps' ids, then the adcrops entries', each once.
std::vector<std::string> LinkIconADtopViewController::denyStoreIds() const {
    std::vector<std::string> ids = InstalledAppIdLists_;
    for (const std::string& id : IsFrom8cropsAppIdLists_)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

void LinkIconADtopViewController::dataListLoaded(kit::AdcropsListController& controller) {
    IsFrom8cropsAppIdLists_.clear();
    // Emptied before refilling, so a repeated load does not show the promoted apps twice.
    for (AppPageList& list : tabs_) list.entries.clear();
    for (const kit::AdcropsEntry& entry : controller.dataList()) {
        auto app = std::make_shared<UVAppli>();
        app->setAppli_id(ReplyFields::id(kit::Value(entry.appId)));
        app->setName(entry.title);
        app->setName_real(entry.title);
        app->setImage(entry.iconURL);
        app->setUrlscheme(entry.linkURL);
        app->setComment(entry.description);
        const std::string price = numberText(entry.price);
        // The same text picks the label and the tab. A price of 0 shows "無料" and goes to the free
        // tab; 240 shows "240円" and goes to the paid tab.
        app->setPrice(price == "0" ? "無料" : price + "円");
        IsFrom8cropsAppIdLists_.push_back(entry.storeId);
        tabs_[kFavorite].entries.push_back(app);
        // One UVAppli object sits in two tabs, so any change to it shows in both.
        tabs_[price == "0" ? kFree : kCharged].entries.push_back(std::move(app));
    }
    // Example: 3 entries, 2 of them free, give the recommended tab 3, the free tab 2 and the paid
    // tab 1.
    for (int tab = 0; tab < kTabCount; ++tab) appCounts_[tab] = static_cast<int>(tabs_[tab].entries.size());
    loadTab(Seg_Check_());
}

void LinkIconADtopViewController::dataListFailed(kit::AdcropsListController& /*controller*/, const kit::Error& error) {
    showConnectionFailedAlert(error.description);
    // On failure the tabs keep whatever entries they already hold; only the overlay goes away.
    ActivityView_field_->fadeOut();
}
