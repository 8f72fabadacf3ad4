/*
 * Runs the two-tab user ranking (weekly and total), using the same RankingTab, cache, reveal and
 * ad machinery as the generic ranking screen but with fixed indices kWeekly and kTotal. fetch
 * serves a fresh cached list or sends a request whose handler is fixed by tab. The reply goes to
 * tabDidReceive for that tab, which drops answers to an earlier load. Seg_Check_ is the tab on
 * screen, and the table callbacks read it to pick the weekly or total cell class. Tapping a user
 * opens that user's page.
 */
#include "lists/UserRankingViewController.h"

#include <utility>

#include "community/UserPageOpening.h"
#include "core/AdWebPage.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/ReplyCache.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/UVNavigationController.h"
#include "lists/ListLayout.h"
#include "lists/UserRankCell.h"
#include "services/Analytics.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"

namespace {

constexpr double kRowHeight = 63;
constexpr double kAdRowHeight = 113;
constexpr double kHolderY = 63;

}  // namespace

UserRankingViewController::UserRankingViewController() : ListScreen(kRefreshDoneDelay) {
    setTitle(localized("Popular users"));
}

// Life.

void UserRankingViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    const auto self = strongSelf<UserRankingViewController>();
    // titles[i] labels button i. The tap handler is chosen by comparing i with kWeekly, so every
    // other index taps into the total tab.
    const char* titles[] = {"Weekly", "Total"};
    for (int i = 0; i < 2; ++i) {
        // Two fixed 160-point slots, each button inset 2 points.
        auto button = kit::Button::create(kit::ButtonType::Custom, kit::Rect(i * 160 + 2, 5, 156, 30));
        button->addTarget(self, i == kWeekly ? &UserRankingViewController::PushWeeklyButton
                                             : &UserRankingViewController::PushAllButtton,
                          kit::ControlEventTouchUpInside);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab.png"), kit::ControlStateNormal);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab_on.png"), kit::ControlStateSelected);
        button->setTitle(localized(titles[i]), kit::ControlStateNormal);
        root->addSubview(button);
        Segmented_Buttons_.push_back(std::move(button));
    }
    user_table_ = kit::TableView::create();
    user_table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    root->addSubview(user_table_);
    adStrip_.build(*root, weakSelf<kit::WebViewDelegate>());
    loadIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    loadIndicator_->setCenter({bounds.width() / 2, bounds.height() / 2});
    // Unlike the generic screen, the indicator is not started here; fetch starts it for the total
    // tab.
    root->addSubview(loadIndicator_);
    ActibityView_ = MainActivityView::create(bounds);
    root->addSubview(ActibityView_);
    layOut();
}

// The view may have shrunk under the navigation bar since it was made.
void UserRankingViewController::layOut() {
    const kit::Rect bounds = view()->bounds();
    const kit::Rect above = adStrip_.layOut(bounds);
    user_table_->setFrame(kit::Rect(0, list_layout::kTabBarHeight, above.width(), above.height() - list_layout::kTabBarHeight));
    ActibityView_->setFrame(bounds);
}

void UserRankingViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("Popular users"));
    ads_.makeAtLoad(*this);
    adStrip_.loadAdPage();
    const std::string address = AppSettings::shared().apiURL("/ranking/search");
    // Both tabs share one URL and differ only in "scope". The table callbacks test tabs_[kWeekly]
    // to tell whether these exist yet.
    tabs_[kWeekly] = std::make_unique<RankingTab<UVUser>>(address, kit::Dict{{"ranking_type", "user"}, {"scope", "weekly"}});
    tabs_[kTotal] = std::make_unique<RankingTab<UVUser>>(address, kit::Dict{{"ranking_type", "user"}, {"scope", "total"}});
    Segmented_Buttons_[kWeekly]->setSelected(true);
    Seg_Check_ = kWeekly;
    ActibityView_->setHidden(true);
    imageStore_ = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    user_table_->setDataSource(weakSelf<kit::TableViewDataSource>());
    user_table_->setDelegate(weakSelf<kit::TableViewDelegate>());
    // The first load runs before the refresh header is installed.
    fetch(kWeekly);
    installRefreshHeader(user_table_);
}

void UserRankingViewController::viewWillAppear(bool animated) {
    restartLoadAdView();
    appearAsList(*user_table_, true);
    layOut();
    UVBaseViewController::viewWillAppear(animated);
    // The list of missed tabs is emptied before the loop, so each one is fetched once per
    // appearance.
    for (const int index : std::exchange(lostTabs_, {})) fetch(index);
}

void UserRankingViewController::viewWillDisappear(bool animated) {
    for (int i = 0; i < 2; ++i)
        if (tab_(i).screenLeft()) lostTabs_.push_back(i);
    ListScreen::viewWillDisappear(animated);
}

void UserRankingViewController::viewDidAppear(bool animated) {
    // The screen is tagged for analytics under a fixed name before the table reloads.
    kit::Analytics::tagScreen("ユーザーランキング");
    user_table_->reloadData();
    UVBaseViewController::viewDidAppear(animated);
}

void UserRankingViewController::restartLoadAdView() { ads_.restart(*this, ListAdBanners::japanAdmobID()); }

bool UserRankingViewController::webViewShouldStartLoadWithRequest(kit::WebView& /*webView*/,
                                                                  const kit::URLRequest& request,
                                                                  kit::WebViewNavigationType type) {
    return adWebViewShouldStartLoad(request, type);
}

// Loading.

void UserRankingViewController::fetch(int index) {
    ActibityView_->setHidden(false);
    // Only the total tab shows the centre indicator while it loads; the weekly tab relies on
    // ActibityView_ and the NoDataCell.
    if (index == kTotal) {
        loadIndicator_->setHidden(false);
        loadIndicator_->startAnimating();
    }
    auto& tab = tab_(index);
    tab.startLoad();
    // A list cached within kCacheLifetime is shown without a request, and endLoad is skipped on
    // this path.
    if (auto stored = ReplyCache::freshList(tab.cacheName(), RankingTab<UVUser>::kCacheLifetime).reply) {
        tab.show(*stored);
        ActibityView_->fadeOut();
        user_table_->reloadData();
        return;
    }
    // Each tab has its own success handler and failure name, while both share
    // uVConnectionDidFailReceive. The request is stored so replies can be matched to the latest
    // load.
    tab.setRequest(index == kWeekly
                       ? UVConnection::instance().sendRequest<UserRankingViewController>(
                             tab.address(), tab.requestParams(), strongSelf<UserRankingViewController>(),
                             &UserRankingViewController::uVConnectionDidReceivesData, "uVConnectionDidReceivesData",
                             &UserRankingViewController::uVConnectionDidFailReceive, "uVConnectionDidReceivesError")
                       : UVConnection::instance().sendRequest<UserRankingViewController>(
                             tab.address(), tab.requestParams(), strongSelf<UserRankingViewController>(),
                             &UserRankingViewController::AllRankingDidReceivesData, "AllRankingDidReceivesData",
                             &UserRankingViewController::uVConnectionDidFailReceive, "AllRankingDidReceivesError"));
}

void UserRankingViewController::uVConnectionDidReceivesData(const kit::Notification& n) { tabDidReceive(kWeekly, n); }

void UserRankingViewController::AllRankingDidReceivesData(const kit::Notification& n) { tabDidReceive(kTotal, n); }

void UserRankingViewController::tabDidReceive(int index, const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    auto& tab = tab_(index);
    // A reply to an earlier load of this tab is dropped and leaves the overlays as they are.
    if (!tab.isCurrentReply(n)) return;
    tab.setRequest(nullptr);
    // Only an accepted result is cached and shown; endLoad runs in every case.
    if (auto result = acceptedResult(analyzed, [this] { uVConnectionDidReceivesError(); })) {
        ReplyCache::store(tab.cacheName(), *result);
        tab.show(*result);
        tab.setIsMoreLoad(false);
        user_table_->reloadData();
    }
    endLoad();
}

void UserRankingViewController::endLoad() {
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
    ActibityView_->fadeOut();
}

void UserRankingViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    // Failures of requests no tab still holds are ignored.
    if (!answeredTab(tabs_, n)) return;
    uVConnectionDidReceivesError();
    endLoad();
}

void UserRankingViewController::uVConnectionDidReceivesError() {
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
    // The connection-failed path also stops the centre indicator, so it does not keep spinning
    // behind the panel.
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
}

void UserRankingViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    hideErrorPanel();
    fetch(Seg_Check_);
}

// Tabs, reveals and pulls.

void UserRankingViewController::PushWeeklyButton(kit::Button& /*sender*/) { selectTab(kWeekly); }

void UserRankingViewController::PushAllButtton(kit::Button& /*sender*/) { selectTab(kTotal); }

void UserRankingViewController::selectTab(int index) {
    for (int i = 0; i < 2; ++i) Segmented_Buttons_[static_cast<std::size_t>(i)]->setSelected(i == index);
    // Tapping the current tab only refreshes the highlights.
    if (index == Seg_Check_) return;
    reveal_.cancel();
    tab_(index).reset();
    // Seg_Check_ switches before reloadData, so the table shows the reset tab while fetch runs.
    Seg_Check_ = index;
    user_table_->reloadData();
    fetch(index);
    user_table_->setContentOffset({0, 0}, true);
}

void UserRankingViewController::loadmore(int index) {
    tab_(index).reveal();
    user_table_->reloadData();
}

void UserRankingViewController::reloadTableViewDataSource() {
    reveal_.cancel();
    // Pull to refresh: the tab on screen is emptied and fetched again.
    tab_(Seg_Check_).reset();
    user_table_->reloadData();
    fetch(Seg_Check_);
    reloading_ = true;
}

// Rows.

int UserRankingViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    // Zero until viewDidLoad has created the tabs.
    return tabs_[kWeekly] ? tab_(Seg_Check_).rowCount() : 0;
}

std::shared_ptr<kit::TableViewCell> UserRankingViewController::tableViewCellForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                                             kit::IndexPath indexPath) {
    const int row = indexPath.row;
    const auto& tab = tab_(Seg_Check_);
    if (tab.shown()->empty()) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel("", tab.isLoad(), loadIndicator_);
        return cell;
    }
    // Any non-empty tab stops the centre indicator, including when the row being asked for is the
    // load-more row.
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
    const auto user = tab.shownAt(row);
    // A row without a record is the load-more row.
    if (!user) {
        auto cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }
    std::shared_ptr<UserRankCell> cell;
    // The cell class follows the tab on screen: weekly rows add the "UP" label.
    if (Seg_Check_ == kWeekly)
        cell = UserWeeklyRankCell::create();
    else
        cell = UserRankCell::create();
    cell->fill(*user, imageStore_, row);
    // Every record row whose index ends in 9 (9, 19, 29, …) gets an ad holder; the load-more row
    // has already returned above.
    if (row % 10 == 9) placeAdHolder(*cell, row, kHolderY);
    return cell;
}

double UserRankingViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    const int row = indexPath.row;
    // The taller height needs both a record and an index ending in 9, so it matches the rows that
    // got a holder.
    return tabs_[kWeekly] && tab_(Seg_Check_).shownAt(row) && row % 10 == 9 ? kAdRowHeight : kRowHeight;
}

void UserRankingViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                         kit::IndexPath indexPath) {
    const int row = indexPath.row;
    auto& tab = tab_(Seg_Check_);
    if (tab.shownAt(row)) setRowBackground(cell, row);
    if (!tab.wantsMore(row)) return;
    // The reveal holds only a weak reference and the tab index it started on, and selectTab and a
    // pull cancel it.
    reveal_.start(tab, kRevealDelay, [weak = weakSelf<UserRankingViewController>(), index = Seg_Check_] {
        if (auto self = weak.lock()) self->loadmore(index);
    });
}

void UserRankingViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    const auto user = tab_(Seg_Check_).shownAt(indexPath.row);
    // Only rows with a user open a page, keyed by that user's id.
    if (user) pushUserPage(navigationController(), user->user_id(), OwnPage::ForSignedInUser);
}
