#pragma once
// The "List of application" screens: apps the service promotes, in three tabs (recommended, paid,
// free), a page at a time from "%@/ad/search", leaving out the App Store ids of the apps found
// installed. Each tab is a list of app rows read a page at a time (AppPageList.h); a tap opens the
// app's store address outside the application (StoreAddress.h: any other address opens nothing).
// A tab change makes every earlier request's answer stale; a failed or refused page is asked
// again at the next scroll to the end. A page whose answer is lost because the screen went away is
// asked again when the screen comes back, and the spinners and busy overlay stop meanwhile. The
// two lists differ in how a tab starts and in what stands in front of the service's entries: see
// LinkIconADtop_NonJapanViewController and LinkIconADtopViewController.
#include <cstdint>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ImageStoreDelegate.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "shortcut/AppPageList.h"
#include "ui/TableView.h"

class MainActivityView;
class UVAppli;

namespace kit {
class ActivityIndicatorView;
class BarButtonItem;
class Button;
class ImageView;
}  // namespace kit

class RecommendedAppsViewController : public UVBaseViewController,
                                      public kit::TableViewDataSource,
                                      public kit::TableViewDelegate,
                                      public ImageStoreDelegate {
public:
    enum Tab { kFavorite = 0, kCharged = 1, kFree = 2 };
    static constexpr int kTabCount = 3;

    bool isFromWebView() const { return _isFromWebView; }
    void setIsFromWebView(bool value) { _isFromWebView = value; }

    // The tab buttons.
    void pushFavorite(kit::Button& sender);
    void pushCharged(kit::Button& sender);
    void pushFree(kit::Button& sender);
    void pushbackButton(kit::BarButtonItem& sender);

    void LoadFavoriteData() { loadTab(kFavorite); }
    void LoadChargedData() { loadTab(kCharged); }
    void LoadFreeData() { loadTab(kFree); }
    // The current tab's next page.
    void loadmore();
    // The next page of the tab that the sender's tag names, with the large spinner turning on the
    // sender until an answer comes; a tag that names no tab does nothing. No row carries such a control.
    void ClickCellButton_More(kit::Button& sender);

    int Seg_Check_() const { return Seg_Check_field_; }
    const std::vector<std::shared_ptr<UVAppli>>& entries(int tab) const { return tabs_[tab].entries; }
    std::int64_t pages(int tab) const { return tabs_[tab].page; }
    std::int64_t appCount(int tab) const { return tabs_[tab].count; }
    const std::shared_ptr<kit::TableView>& ad_appli_table_() const { return ad_appli_table_field_; }
    const std::array<std::shared_ptr<kit::Button>, kTabCount>& seg_buttons_() const { return seg_buttons_field_; }
    const std::shared_ptr<kit::ImageView>& load_image_() const { return load_image_field_; }
    const std::shared_ptr<MainActivityView>& ActivityView_() const { return ActivityView_field_; }
    const std::vector<std::string>& InstalledAppIdLists() const { return InstalledAppIdLists_; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // What the two lists do differently.
    virtual void startFirstLoad() = 0;        // when the view loads
    virtual void startTab(int tab) = 0;       // after a tab change
    virtual bool overlayWithRequests() const = 0;
    virtual int pageLimit(int tab) const = 0;
    virtual std::vector<std::string> denyStoreIds() const = 0;
    virtual int frontCount(int /*tab*/) const { return 0; }  // entries in front of the service's

    // Sends the request of the tab's last page read, or with `step` of the page after it.
    void loadTab(int tab, bool step = false);
    // Fails every request under way: their answers are dropped.
    void forgetRequests();
    std::int64_t total(int tab) const { return tabs_[tab].count + frontCount(tab); }

    std::array<AppPageList, kTabCount> tabs_;
    std::vector<std::string> InstalledAppIdLists_;
    std::shared_ptr<MainActivityView> ActivityView_field_;

private:
    void changeTab(int tab);
    void didReceive(int tab, const kit::Notification& n);
    void FavoriteDataDidReceivesData(const kit::Notification& n) { didReceive(kFavorite, n); }
    void ChargedDataDidReceivesData(const kit::Notification& n) { didReceive(kCharged, n); }
    void FreeDataDidReceivesData(const kit::Notification& n) { didReceive(kFree, n); }
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void endRequest();

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    std::shared_ptr<ImageStore> imageStore;
    std::shared_ptr<kit::ImageView> load_image_field_;
    std::array<std::shared_ptr<kit::Button>, kTabCount> seg_buttons_field_;
    std::shared_ptr<kit::TableView> ad_appli_table_field_;
    int Seg_Check_field_ = 0;
    std::shared_ptr<kit::ActivityIndicatorView> _moreIndicator;
    std::shared_ptr<kit::ActivityIndicatorView> _LoadIndicator;
    bool _isFromWebView = false;
};

// The price text of a service entry: "Free" for "0", else by currency ("%@円", "$%@", "NT$%@",
// "%@₩"); none for another currency.
std::optional<std::string> servicePriceText(const std::string& price, const std::string& currency);
