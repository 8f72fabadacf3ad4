#pragma once
// The installed-app list ("List of application"): which apps of the service's list this device
// has, as a grid of icons four to a row under a banner row that leads to the recommended apps,
// 12 at a time. The first visit downloads the list ("%@/apply/search", with a progress panel),
// keeps it, scans it and stores the found apps; later visits show the stored result at once.
// "Update" offers to scan the kept list again (on a worker thread) or to download it again.
//
// Every scan carries a generation: cancel, a restart, scan again and download again end the
// running one, whose progress is then dropped and whose result is never published. A scan
// publishes its found apps, their first page and the stored cache in one task on the main loop.
// Nothing in the application opens this list.
#include <cstdint>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ImageStoreDelegate.h"
#include "core/ui/FirstVisitGuide.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "shortcut/InstalledAppScan.h"
#include "ui/TableView.h"

class UVAppli;
class UVIcon;

namespace kit {
class ActivityIndicatorView;
class BarButtonItem;
class Button;
class Label;
class ProgressView;
}  // namespace kit

class LinkIconUserAppViewController final : public UVBaseViewController,
                                            public kit::TableViewDataSource,
                                            public kit::TableViewDelegate,
                                            public ImageStoreDelegate {
public:
    static std::shared_ptr<LinkIconUserAppViewController> create() {
        return std::make_shared<LinkIconUserAppViewController>();
    }

    std::int64_t IconID() const { return IconID_; }
    void setIconID(std::int64_t id) { IconID_ = id; }
    const std::shared_ptr<UVIcon>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<UVIcon> icon) { icon_ = std::move(icon); }

    // Actions.
    void showAlert(kit::BarButtonItem& sender);
    void pushUpdateButton(kit::Button& sender);
    void pushRecollateButton(kit::Button& sender);
    void pushUpdateViewClose(kit::Button& sender);
    void pushCancelButton(kit::Button& sender);
    void ToSetPage(kit::Button& sender) override;
    void pushNavOK(kit::Button& sender);
    void pushNavCancel(kit::Button& sender);
    void ToAd(kit::Button& sender);

    void loadmore();

    const std::shared_ptr<kit::TableView>& icon_table() const { return icon_table_; }
    const std::vector<std::shared_ptr<UVAppli>>& ListOfAllUserApps() const { return ListOfAllUserApps_; }
    const std::vector<std::shared_ptr<UVAppli>>& ListOfUserApps() const { return ListOfUserApps_; }
    int all_scheme_count_() const { return all_scheme_count_field_; }
    bool isScanning() const { return scanning_; }
    const std::shared_ptr<kit::View>& Progress_View_() const { return Progress_View_field_; }
    const std::shared_ptr<kit::ProgressView>& Progress_bar_() const { return Progress_bar_field_; }
    const std::shared_ptr<kit::Label>& load_label_() const { return load_label_field_; }
    const std::shared_ptr<kit::View>& Navigation_View_() const { return Navigation_View_field_; }
    const std::shared_ptr<kit::View>& Update_View_() const { return update_.view(); }
    const std::shared_ptr<kit::BarButtonItem>& bar_btn_() const { return bar_btn_field_; }

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    void getDatafromServer();
    void downloadList();
    void setUserAppsToTableFromDictionary(const kit::Dict& found);
    void checkInstalledApps(const kit::Value& result);
    void scanOnWorker(std::vector<ScanApp> apps);
    // Makes the scan's results current: the found apps, their first page and the stored cache.
    void publish(const std::vector<FoundApp>& found);
    void showFirstPage();
    // Ends the running scan, if any: its progress and result are dropped from now on.
    void endScan();
    void showProgress(bool tinted);
    void endBusy();
    void pushConfirmation();

    void uVConnectionDidReceive(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError(const std::string& description);
    void uVConnectionDidCancelReceive(const kit::Notification& n);

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  kit::IndexPath indexPath) override;

    std::int64_t IconID_ = 0;
    std::shared_ptr<UVIcon> icon_;
    std::shared_ptr<kit::TableView> icon_table_;
    std::shared_ptr<ImageStore> imageStore;
    std::shared_ptr<ImageStore> _casheImageStore;
    std::vector<std::shared_ptr<UVAppli>> ListOfAllUserApps_;
    std::vector<std::shared_ptr<UVAppli>> ListOfUserApps_;
    std::vector<ScanApp> ListOfAllDatas;  // the downloaded list, as the scan reads it
    int all_scheme_count_field_ = 0;
    int ch_page_ = 1;
    bool isLoad_ = false;
    std::shared_ptr<kit::ActivityIndicatorView> _loadIndicator;
    std::shared_ptr<kit::ActivityIndicatorView> _moreIndicator;
    std::shared_ptr<kit::View> Progress_View_field_;
    std::shared_ptr<kit::ProgressView> Progress_bar_field_;
    std::shared_ptr<kit::ActivityIndicatorView> Indicator_;
    std::shared_ptr<kit::Label> load_label_field_;
    std::shared_ptr<kit::View> Navigation_View_field_;
    std::shared_ptr<kit::Button> NavOK_Button_;
    FirstVisitGuide update_;
    std::shared_ptr<kit::BarButtonItem> bar_btn_field_;
    bool _isLoadingData = false;
    int scanGeneration_ = 0;  // of the running scan; a new one ends every earlier scan
    std::shared_ptr<std::atomic<int>> liveGeneration_ = std::make_shared<std::atomic<int>>(0);  // as a worker reads it
    bool scanning_ = false;
    int _TableCellRow = 0;
    bool _isMoreLoad = false;
};
