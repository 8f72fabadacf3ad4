#pragma once
// A download ranking of one kind (RankingKinds.h): one tab button per period, each tab the first
// 50 places of its period (RankingTab.h), ten rows at first and ten more 1.0 s after the load-more
// row comes into view (a reveal still pending is dropped by a tab switch or a pull), a banner
// under every row whose index ends in 9 (slots 1, 2, 3 by r mod 30 = 9, 19, 29), pull to refresh
// (ends after 2.0 s), and the detail screen of a tapped place with the ids of every place
// received. A reply is handled by the tab that asked for it, also after a switch; an answer to an
// earlier load of a tab is dropped. A refused reply shows the service's message in the error
// panel, a failed connection or unreadable reply "Communication failed." whose Reload loads the
// tab on screen again. The screen stops hearing its requests when it disappears and asks again,
// on its return, for each tab whose answer it missed; its banners run on in the background (it
// sets the main view to none). The layout's ad strip (RankingAdStrip.h) lies under the table.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lists/ListScreen.h"
#include "lists/PendingReveal.h"
#include "lists/RankingAdStrip.h"
#include "lists/RankingKinds.h"
#include "lists/RankingTab.h"
#include "ui/WebView.h"

class MainActivityView;

namespace kit {
class ActivityIndicatorView;
class Button;
}  // namespace kit

template <class Kind>
class RankingViewController : public ListScreen {
public:
    using Record = typename Kind::Record;
    static constexpr int kTabCount = static_cast<int>(Kind::kTabs.size());
    static constexpr double kRevealDelay = 1.0;
    static constexpr double kRefreshDoneDelay = 2.0;

    RankingViewController();

    void LoadRankingData(int tab);
    void DailyRankingDidReceivesData(const kit::Notification& n);
    void WeeklyRankingDidReceivesData(const kit::Notification& n);
    void MonthlyRankingDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();
    std::string getCacheFileName(int tab) const { return tab_(tab).cacheName(); }
    void pushDay(kit::Button& sender);
    void pushWeekly(kit::Button& sender);
    void pushMonthly(kit::Button& sender);
    void loadmore(int tab);
    void ClickCellButton_More(kit::Button& sender);
    void reloadTableViewDataSource() override;
    void restartLoadAdView();
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;

    int Seg_Check() const { return Seg_Check_; }
    const RankingTab<Record>& tab(int index) const { return tab_(index); }
    const std::shared_ptr<kit::TableView>& Ranking_Table_View() const { return table_; }
    const std::vector<std::shared_ptr<kit::Button>>& seg_buttons() const { return seg_buttons_; }
    const std::shared_ptr<kit::View>& LoadView() const { return LoadView_; }
    const std::shared_ptr<MainActivityView>& ActivityView() const { return ActivityView_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return loadIndicator_; }
    const std::shared_ptr<ImageStore>& imageStore() const { return this->imageStore_; }
    const std::shared_ptr<kit::View>& Ad_View() const { return adStrip_.Ad_View(); }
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

    const RankingTab<Record>& tab_(int index) const { return *tabs_.at(static_cast<std::size_t>(index)); }
    RankingTab<Record>& tab_(int index) { return *tabs_.at(static_cast<std::size_t>(index)); }
    RankingTab<Record>& onScreen() { return tab_(Seg_Check_); }
    int tabOfScope(const char* scope) const;
    void tabDidReceive(int tab, const kit::Notification& n);
    void selectTab(int tab);
    void endLoad();
    bool isAdRow(int row) const;
    void layOut();

    std::vector<std::unique_ptr<RankingTab<Record>>> tabs_;
    int Seg_Check_ = 0;
    std::shared_ptr<kit::TableView> table_;
    std::vector<std::shared_ptr<kit::Button>> seg_buttons_;
    std::shared_ptr<kit::View> LoadView_;
    std::shared_ptr<MainActivityView> ActivityView_;
    std::shared_ptr<kit::ActivityIndicatorView> loadIndicator_;
    std::shared_ptr<kit::ActivityIndicatorView> moreIndicator_;
    RankingAdStrip adStrip_;
    PendingReveal reveal_;
    int TableCellRow_ = 0;
    std::vector<int> lostTabs_;  // tabs whose answer was lost while the screen was away
};

extern template class RankingViewController<IconRankingKind>;
extern template class RankingViewController<StampRankingKind>;
extern template class RankingViewController<WallpaperRankingKind>;
