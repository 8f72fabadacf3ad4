#pragma once
// Looks a promoted app up in the adcrops reward-app list by its store id, one look-up at a time:
// each checkAdcropsList replaces the list and the list controller of the previous one. The answer
// comes on a later turn of the main loop to the screen set last with setMainView (held weakly: a
// screen that went away hears nothing). A failed list request shows "Connection failed." first.
// One manager for the whole process.
#include <memory>
#include <string>
#include <vector>

#include "foundation/Object.h"
#include "home/AdcropsAnswerTarget.h"
#include "services/AdcropsListController.h"

class UVAppli;

class AdcropsManager final : public kit::Object, public kit::AdcropsListReceiver {
public:
    static std::shared_ptr<AdcropsManager> sharedManager();

    void checkAdcropsList(const std::string& storeID);
    void setMainView(std::weak_ptr<AdcropsAnswerTarget> screen) { retView_ = std::move(screen); }
    const std::string& returnNewItunesLink() const { return _iTunes_Link; }

private:
    void initWith8chk(std::weak_ptr<kit::AdcropsConfigDelegate> config);
    void Load8clopsData();
    void checkAppStoreURL();

    // kit::AdcropsListReceiver
    void dataListLoaded(kit::AdcropsListController& controller) override;
    void dataListFailed(kit::AdcropsListController& controller, const kit::Error& error) override;

    std::vector<std::shared_ptr<UVAppli>> _listOf8cropsApps;
    std::string _iTunes_Link;
    std::string _store_id;
    std::weak_ptr<AdcropsAnswerTarget> retView_;
    std::weak_ptr<kit::AdcropsConfigDelegate> config_;
    std::shared_ptr<kit::AdcropsListController> listController_;
};
