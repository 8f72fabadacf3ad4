#pragma once
// The ranking of popular users in two tabs, weekly and total (RankingTab.h with the ranking type
// "user"): up to 50 users per tab in one request, kept 3600 s per tab and region, ten rows at
// first and ten more 1.0 s after the last row comes into view, a banner under every row whose
// index ends in 9, pull to refresh (ends after 3.0 s). A row opens the user's page, or the own
// page for the signed-in user's row. Switching tabs refills the new tab (from its stored reply
// while fresh); a reply or stored reply replaces the tab's lists and an answer to an earlier load
// is dropped. A refused reply shows the service's message, a failed one "Communication failed."
// whose Reload fetches the tab on screen again; the busy overlay fades out after either. A tab
// whose answer was lost while the screen was away is fetched again on its return. The layout's
// ad web view (RankingAdStrip.h) lies under the table.
#include <array>
#include <memory>
#include <vector>

#include "lists/ListScreen.h"
#include "lists/PendingReveal.h"
#include "lists/RankingAdStrip.h"
#include "lists/RankingTab.h"
#include "ui/WebView.h"

class MainActivityView;
class UVUser;

namespace kit {
class ActivityIndicatorView;
class Button;
}  // namespace kit

class UserRankingViewController final : public ListScreen {
public:
    static constexpr int kWeekly = 0;
    static constexpr int kTotal = 1;
    static constexpr double kRevealDelay = 1.0;
    static constexpr double kRefreshDoneDelay = 3.0;

    UserRankingViewController();
    static std::shared_ptr<UserRankingViewController> create() { return std::make_shared<UserRankingViewController>(); }

    void getWeeklyDatafromServer() { fetch(kWeekly); }
    void getAllDatafromServer() { fetch(kTotal); }
    std::string getCacheFileName(int tab) const { return tab_(tab).cacheName(); }
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void AllRankingDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();
    void PushWeeklyButton(kit::Button& sender);
    void PushAllButtton(kit::Button& sender);
    void reloadTableViewDataSource() override;
    void restartLoadAdView();
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;

    int Seg_Check() const { return Seg_Check_; }
    const RankingTab<UVUser>& tab(int index) const { return tab_(index); }
    const std::shared_ptr<kit::TableView>& user_table() const { return user_table_; }
    const std::vector<std::shared_ptr<kit::Button>>& Segmented_Buttons() const { return Segmented_Buttons_; }
    const std::shared_ptr<MainActivityView>& ActibityView() const { return ActibityView_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return loadIndicator_; }
    const std::shared_ptr<kit::WebView>& Ad_WebView() const { return adStrip_.Ad_WebView(); }

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;

    const RankingTab<UVUser>& tab_(int index) const { return *tabs_.at(static_cast<std::size_t>(index)); }
    RankingTab<UVUser>& tab_(int index) { return *tabs_.at(static_cast<std::size_t>(index)); }
    void layOut();
    void fetch(int tab);
    void tabDidReceive(int tab, const kit::Notification& n);
    void endLoad();
    void selectTab(int tab);
    void loadmore(int tab);

    std::array<std::unique_ptr<RankingTab<UVUser>>, 2> tabs_;
    std::vector<int> lostTabs_;  // tabs whose answer was lost while the screen was away
    int Seg_Check_ = kWeekly;
    std::shared_ptr<kit::TableView> user_table_;
    std::vector<std::shared_ptr<kit::Button>> Segmented_Buttons_;
    std::shared_ptr<MainActivityView> ActibityView_;
    std::shared_ptr<kit::ActivityIndicatorView> loadIndicator_;
    RankingAdStrip adStrip_;
    PendingReveal reveal_;
};
