#pragma once
// The full list of the apps the service recommends for shortcut icons, 20 a page from
// "/apply/cpi", one row per app, read a page at a time as AppPageList.h tells: a failed page is
// asked again at the next scroll to the end, one lost while the screen was away on its return. A tap asks to confirm the move to the store; the store link is then looked up
// in the ad network's list (DataLoadSuccess / DataLoadFailed answer), and a logged-in user's id
// and the app's campaign id are added to it. Loaded once per screen; portrait only.
#include <memory>
#include <string>
#include <vector>

#include "core/ImageStoreDelegate.h"
#include "core/UVText.h"
#include "foundation/NotificationCenter.h"
#include "home/AdcropsAnswerTarget.h"
#include "shortcut/AppPageList.h"
#include "ui/AlertView.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

class MainActivityView;
class UVAppli;

namespace kit {
class ActivityIndicatorView;
class Label;
}  // namespace kit

class TopAppListViewController final : public kit::ViewController,
                                       public kit::TableViewDataSource,
                                       public kit::TableViewDelegate,
                                       public kit::AlertViewDelegate,
                                       public ImageStoreDelegate,
                                       public AdcropsAnswerTarget {
public:
    TopAppListViewController();
    static std::shared_ptr<TopAppListViewController> create() { return std::make_shared<TopAppListViewController>(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const override;

    // The store-link lookup's answers: the app's link ("" when the ad network has none) or failure.
    void DataLoadSuccess(const std::string& link) override;
    void DataLoadFailed() override;

    const std::shared_ptr<kit::TableView>& appListTable() const { return appListTable_; }
    const std::vector<std::shared_ptr<UVAppli>>& listOfApps() const { return list_.entries; }

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

private:
    void getDatafromServer(bool step);
    void loadmore() { getDatafromServer(true); }
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void readApps(const kit::Dict& reply);
    void stopLoadIndicator();

    std::shared_ptr<kit::TableView> appListTable_;
    AppPageList list_;
    std::shared_ptr<ImageStore> imageStore_;
    std::shared_ptr<MainActivityView> ActivityView_;
    std::shared_ptr<kit::ActivityIndicatorView> loadIndicator_;
    std::shared_ptr<kit::View> descriptionView_;
    std::shared_ptr<kit::Label> descriptionLabel_;
    bool isLogin_ = false;
    UVText cpi_store_id_;
    UVText cpi_appstore_url_;
    UVText cpi_campain_id_;
};
