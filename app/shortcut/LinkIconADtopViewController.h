#pragma once
// The recommended-apps list for users whose first language is Japanese. Every load first asks
// the adcrops network for its promoted apps, which stand in front of the service's entries: in
// the recommended tab, and in the free tab ("無料") or the paid tab ("%@円") by their price. Their
// App Store ids are left out of the service's answers too, and their number adds to each tab's
// total. The recommended tab asks for 10 entries a page, the others for 20.
#include <memory>
#include <string>
#include <vector>

#include "services/AdcropsListController.h"
#include "shortcut/RecommendedAppsViewController.h"

class LinkIconADtopViewController final : public RecommendedAppsViewController, public kit::AdcropsListReceiver {
public:
    static std::shared_ptr<LinkIconADtopViewController> create() {
        return std::make_shared<LinkIconADtopViewController>();
    }

    // Makes the screen's adcrops list controller with `config` as its configuration delegate, then loads.
    void initWith8chk(std::weak_ptr<kit::AdcropsConfigDelegate> config);
    void Load8clopsData();

    const std::vector<std::string>& IsFrom8cropsAppIdLists() const { return IsFrom8cropsAppIdLists_; }

private:
    void startFirstLoad() override { initWith8chk({}); }
    void startTab(int tab) override;
    bool overlayWithRequests() const override { return false; }
    int pageLimit(int tab) const override { return tab == kFavorite ? 10 : 20; }
    std::vector<std::string> denyStoreIds() const override;
    int frontCount(int tab) const override { return appCounts_[tab]; }

    void dataListLoaded(kit::AdcropsListController& controller) override;
    void dataListFailed(kit::AdcropsListController& controller, const kit::Error& error) override;

    std::vector<std::string> IsFrom8cropsAppIdLists_;
    int appCounts_[kTabCount] = {};  // FavoriteAppCount_, ChargedAppCount_, FreeAppCount_
    std::shared_ptr<kit::AdcropsListController> listController_;
};
