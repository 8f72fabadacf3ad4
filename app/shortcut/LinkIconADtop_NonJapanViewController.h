#pragma once
// The recommended-apps list for users whose first language is not Japanese: the service's
// entries alone, 20 a page; every tab request shows the busy overlay.
#include <memory>

#include "shortcut/RecommendedAppsViewController.h"

class LinkIconADtop_NonJapanViewController final : public RecommendedAppsViewController {
public:
    static std::shared_ptr<LinkIconADtop_NonJapanViewController> create() {
        return std::make_shared<LinkIconADtop_NonJapanViewController>();
    }

private:
    void startFirstLoad() override { LoadFavoriteData(); }
    void startTab(int tab) override { loadTab(tab); }
    bool overlayWithRequests() const override { return true; }
    int pageLimit(int /*tab*/) const override { return 20; }
    std::vector<std::string> denyStoreIds() const override { return InstalledAppIdLists_; }
};
