/*
 * Runs one ranking screen for each Kind, whose tab specs set the tab count, the scope each button
 * and request carries, the cell class, the row heights and the detail screen. loadView builds the
 * tab buttons, table, ad strip and overlays. viewDidLoad then builds one RankingTab per spec in
 * the same order, so button i, tab i and Kind::kTabs[i] belong together. LoadRankingData either
 * serves a fresh cached list or sends a request whose reply handler is picked by scope and mapped
 * back to its tab by tabOfScope. Seg_Check_ is the tab on screen, and every table callback reads
 * the tab at that index.
 */
#include "lists/RankingViewController.h"

#include <cstring>
#include <utility>

#include "core/AdWebPage.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/ReplyCache.h"
#include "core/UVConnection.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/UVNavigationController.h"
#include "lists/DLRankingCell.h"
#include "lists/DetailOpening.h"
#include "lists/ListLayout.h"
#include "services/Analytics.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"

namespace {

// Index meaning "no tab has this scope". The reply handlers and selectTab check for it so that a
// Kind without a daily, weekly or monthly tab ignores that scope.
constexpr int kNoTab = -1;

}  // namespace

template <class Kind>
RankingViewController<Kind>::RankingViewController() : ListScreen(kRefreshDoneDelay) {
    setTitle(localized(Kind::kTitle));
}

// Linear search by scope string. For a Kind whose tabs are daily, weekly and monthly in that
// order, "weekly" gives 1 and "total" gives kNoTab.
template <class Kind>
int RankingViewController<Kind>::tabOfScope(const char* scope) const {
    for (int i = 0; i < kTabCount; ++i)
        if (std::strcmp(Kind::kTabs[static_cast<std::size_t>(i)].scope, scope) == 0) return i;
    return kNoTab;
}

// Life.

template <class Kind>
void RankingViewController<Kind>::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    // The tab bar is split evenly. With bounds 320 wide and three tabs, each slot is 106.67, so
    // button 1 sits at x 108.67 and is 102.67 wide (2 points of inset on each side).
    const double width = bounds.width() / kTabCount;
    const auto self = this->template strongSelf<RankingViewController>();
    for (int i = 0; i < kTabCount; ++i) {
        auto button = kit::Button::create(kit::ButtonType::Custom, kit::Rect(i * width + 2, 5, width - 4, 30));
        const char* scope = Kind::kTabs[static_cast<std::size_t>(i)].scope;
        // "daily" and "weekly" get their own handlers; any other scope falls through to
        // pushMonthly, which then looks its index up by "monthly".
        const auto action = std::strcmp(scope, "daily") == 0    ? &RankingViewController::pushDay
                            : std::strcmp(scope, "weekly") == 0 ? &RankingViewController::pushWeekly
                                                                : &RankingViewController::pushMonthly;
        button->addTarget(self, action, kit::ControlEventTouchUpInside);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab.png"), kit::ControlStateNormal);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab_on.png"), kit::ControlStateSelected);
        root->addSubview(button);
        // Buttons are stored in tab order. viewDidLoad and selectTab index seg_buttons_ by tab
        // number, so loadView must run first and create exactly kTabCount buttons.
        seg_buttons_.push_back(std::move(button));
    }
    table_ = kit::TableView::create();
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    root->addSubview(table_);
    // The strip is built before the overlays are added, so LoadView_ and ActivityView_ are stacked
    // above it and above the table.
    adStrip_.build(*root, this->template weakSelf<kit::WebViewDelegate>());
    loadIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    loadIndicator_->setCenter({bounds.width() / 2, bounds.height() / 2});
    loadIndicator_->startAnimating();
    root->addSubview(loadIndicator_);
    LoadView_ = kit::View::create(bounds);
    LoadView_->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.4));
    root->addSubview(LoadView_);
    ActivityView_ = MainActivityView::create(bounds);
    root->addSubview(ActivityView_);
    layOut();
}

// The view may have shrunk under the navigation bar since it was made.
template <class Kind>
void RankingViewController<Kind>::layOut() {
    const kit::Rect bounds = view()->bounds();
    const kit::Rect above = adStrip_.layOut(bounds);
    // The table starts below the tab buttons and fills what the ad strip leaves. For example, if
    // the strip leaves a 416-high area, the table is 416 minus kTabBarHeight high.
    table_->setFrame(kit::Rect(0, list_layout::kTabBarHeight, above.width(), above.height() - list_layout::kTabBarHeight));
    LoadView_->setFrame(bounds);
    ActivityView_->setFrame(bounds);
}

template <class Kind>
void RankingViewController<Kind>::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized(Kind::kTitle));
    this->ads_.makeAtLoad(*this);
    adStrip_.loadAdPage();
    moreIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    this->imageStore_ = ImageStore::initWithDelegate(this->template weakSelf<ImageStoreDelegate>());
    const std::string address = AppSettings::shared().apiURL(Kind::kPath);
    // The tabs are built in kTabs order with one request URL; only the "scope" parameter tells
    // them apart.
    for (const auto& spec : Kind::kTabs)
        tabs_.push_back(std::make_unique<RankingTab<Record>>(
            address, kit::Dict{{"ranking_type", Kind::kKindWord}, {"scope", spec.scope}}));
    // Titles are set here, after loadView made the buttons; the first tab starts selected to match
    // Seg_Check_ = 0 below.
    for (int i = 0; i < kTabCount; ++i) {
        const std::string title = localized(Kind::kTabs[static_cast<std::size_t>(i)].buttonTitle);
        seg_buttons_[static_cast<std::size_t>(i)]->setTitle(title, kit::ControlStateNormal);
        seg_buttons_[static_cast<std::size_t>(i)]->setTitle(title, kit::ControlStateSelected);
        seg_buttons_[static_cast<std::size_t>(i)]->setSelected(i == 0);
    }
    Seg_Check_ = 0;
    // Both overlays start hidden. LoadRankingData shows ActivityView_ again straight away, and
    // selectTab is what shows LoadView_.
    LoadView_->setHidden(true);
    ActivityView_->setHidden(true);
    table_->setDataSource(this->template weakSelf<kit::TableViewDataSource>());
    table_->setDelegate(this->template weakSelf<kit::TableViewDelegate>());
    this->installRefreshHeader(table_);
    // The refresh header is installed before the first load, so a pull is possible while tab 0
    // loads.
    LoadRankingData(0);
}

template <class Kind>
void RankingViewController<Kind>::viewWillAppear(bool animated) {
    // Layout runs again on every appearance because the bounds may have changed since loadView.
    restartLoadAdView();
    this->appearAsList(*table_, true);
    layOut();
    UVBaseViewController::viewWillAppear(animated);
    // std::exchange empties lostTabs_ before the loop, so each missed tab is requested once. Any
    // tab that LoadRankingData marks again starts a fresh list.
    for (const int index : std::exchange(lostTabs_, {})) LoadRankingData(index);
}

template <class Kind>
void RankingViewController<Kind>::viewWillDisappear(bool animated) {
    // Tabs whose screenLeft() reports true are remembered here and reloaded by viewWillAppear.
    for (int i = 0; i < kTabCount; ++i)
        if (tab_(i).screenLeft()) lostTabs_.push_back(i);
    ListScreen::viewWillDisappear(animated);
}

template <class Kind>
void RankingViewController<Kind>::viewDidAppear(bool animated) {
    kit::Analytics::tagScreen(Kind::kScreenName);
    table_->reloadData();
    UVBaseViewController::viewDidAppear(animated);
}

// Loading.

template <class Kind>
void RankingViewController<Kind>::LoadRankingData(int index) {
    // startLoad runs before the cache check, so even a cache hit passes through the tab's loading
    // state before show().
    ActivityView_->setHidden(false);
    auto& tab = tab_(index);
    tab.startLoad();
    // A list cached within kCacheLifetime is shown without any request. ActivityView_ fades and
    // LoadView_ hides here, because endLoad never runs on this path.
    auto stored = ReplyCache::freshList(tab.cacheName(), RankingTab<Record>::kCacheLifetime);
    if (stored.reply) {
        tab.show(*stored.reply);
        table_->reloadData();
        ActivityView_->fadeOut();
        LoadView_->setHidden(true);
        return;
    }
    const RankingTabSpec& spec = Kind::kTabs[static_cast<std::size_t>(index)];
    // Same scope-to-handler mapping as the buttons in loadView: unknown scopes use the monthly
    // handler, which finds its tab through tabOfScope("monthly").
    const auto finish = std::strcmp(spec.scope, "daily") == 0    ? &RankingViewController::DailyRankingDidReceivesData
                        : std::strcmp(spec.scope, "weekly") == 0 ? &RankingViewController::WeeklyRankingDidReceivesData
                                                                 : &RankingViewController::MonthlyRankingDidReceivesData;
    // The request is kept in the tab, so a later reply can be matched with isCurrentReply and a
    // failure with answeredTab. The strong self keeps the screen alive until the request ends.
    tab.setRequest(UVConnection::instance().sendRequest<RankingViewController>(
        tab.address(), tab.requestParams(), this->template strongSelf<RankingViewController>(), finish, spec.finishName,
        &RankingViewController::uVConnectionDidFailReceive, spec.failName));
}

template <class Kind>
void RankingViewController<Kind>::DailyRankingDidReceivesData(const kit::Notification& n) {
    // The handler resolves its tab by scope, not by Seg_Check_, so a reply lands in the tab that
    // asked for it even after a switch.
    tabDidReceive(tabOfScope("daily"), n);
}

template <class Kind>
void RankingViewController<Kind>::WeeklyRankingDidReceivesData(const kit::Notification& n) {
    tabDidReceive(tabOfScope("weekly"), n);
}

template <class Kind>
void RankingViewController<Kind>::MonthlyRankingDidReceivesData(const kit::Notification& n) {
    tabDidReceive(tabOfScope("monthly"), n);
}

template <class Kind>
void RankingViewController<Kind>::tabDidReceive(int index, const kit::Notification& n) {
    // The notification is analysed before the filters below, so even a dropped reply goes through
    // connectionAnalyzeWithNotification.
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // This drops scopes the Kind lacks and replies to an earlier load of the tab. In both cases
    // the overlays stay as they are.
    if (index == kNoTab || !tab_(index).isCurrentReply(n)) return;
    auto& tab = tab_(index);
    tab.setRequest(nullptr);
    // Only an accepted result is cached, shown and reloaded; acceptedResult deals with anything
    // else and is given the connection-failed panel as its callback.
    if (auto result = this->acceptedResult(analyzed, [this] { uVConnectionDidReceivesError(); })) {
        ReplyCache::store(tab.cacheName(), *result);
        tab.show(*result);
        tab.setIsMoreLoad(false);
        table_->reloadData();
    }
    // endLoad runs whether or not the result was accepted, so the overlays never stay up after a
    // matched reply.
    endLoad();
}

template <class Kind>
void RankingViewController<Kind>::endLoad() {
    moreIndicator_->stopAnimating();
    moreIndicator_->removeFromSuperview();
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
    LoadView_->setHidden(true);
    ActivityView_->fadeOut();
}

template <class Kind>
void RankingViewController<Kind>::uVConnectionDidFailReceive(const kit::Notification& n) {
    // Failures of requests that no tab still holds are ignored, so a stale failure shows no panel.
    if (!answeredTab(tabs_, n)) return;
    uVConnectionDidReceivesError();
    endLoad();
}

template <class Kind>
void RankingViewController<Kind>::uVConnectionDidReceivesError() {
    this->showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
}

template <class Kind>
void RankingViewController<Kind>::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    this->hideErrorPanel();
    // Reload loads the tab on screen, which is not necessarily the tab whose request failed.
    LoadRankingData(Seg_Check_);
}

// Tabs, reveals and pulls.

template <class Kind>
void RankingViewController<Kind>::pushDay(kit::Button& /*sender*/) { selectTab(tabOfScope("daily")); }

template <class Kind>
void RankingViewController<Kind>::pushWeekly(kit::Button& /*sender*/) { selectTab(tabOfScope("weekly")); }

template <class Kind>
void RankingViewController<Kind>::pushMonthly(kit::Button& /*sender*/) { selectTab(tabOfScope("monthly")); }

template <class Kind>
void RankingViewController<Kind>::selectTab(int index) {
    // A scope the Kind lacks gives kNoTab, and the tap then changes nothing.
    if (index == kNoTab) return;
    // Highlights are set before the same-tab check, so tapping the current tab keeps it selected
    // without reloading.
    for (int i = 0; i < kTabCount; ++i) seg_buttons_[static_cast<std::size_t>(i)]->setSelected(i == index);
    if (index == Seg_Check_) return;
    // A pending reveal captured the old tab's index; cancelling it stops a late loadmore from
    // touching a tab that is no longer shown.
    reveal_.cancel();
    tab_(index).reset();
    LoadView_->setHidden(false);
    // Seg_Check_ changes before reloadData, so the data source reads the reset tab and shows its
    // loading row.
    Seg_Check_ = index;
    table_->reloadData();
    LoadRankingData(index);
    table_->setContentOffset({0, 0}, true);
}

template <class Kind>
void RankingViewController<Kind>::loadmore(int index) {
    // The index comes from when the reveal started, not from the current Seg_Check_.
    tab_(index).reveal();
    table_->reloadData();
}

template <class Kind>
void RankingViewController<Kind>::ClickCellButton_More(kit::Button& /*sender*/) {
    // The load-more flag is saved and put back around reveal(), so a tap on the more button leaves
    // isMoreLoad as it was before.
    const bool pending = onScreen().isMoreLoad();
    onScreen().reveal();
    onScreen().setIsMoreLoad(pending);
    table_->reloadData();
}

template <class Kind>
void RankingViewController<Kind>::reloadTableViewDataSource() {
    // Pull to refresh: the pending reveal is dropped, the tab is emptied and loaded again. A cache
    // hit can end the load before reloading_ is set.
    reveal_.cancel();
    onScreen().reset();
    table_->reloadData();
    LoadRankingData(Seg_Check_);
    this->reloading_ = true;
}

// Banners.

template <class Kind>
void RankingViewController<Kind>::restartLoadAdView() {
    // Kinds whose flag is set restart with the general ID; all others use the Japan ID.
    this->ads_.restart(*this,
                 Kind::kRestartsSlot2WithGeneralID ? ListAdBanners::generalAdmobID() : ListAdBanners::japanAdmobID());
}

template <class Kind>
bool RankingViewController<Kind>::webViewShouldStartLoadWithRequest(kit::WebView& /*webView*/,
                                                                    const kit::URLRequest& request,
                                                                    kit::WebViewNavigationType type) {
    return adWebViewShouldStartLoad(request, type);
}

// Rows.

template <class Kind>
int RankingViewController<Kind>::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    // Zero until viewDidLoad has built the tabs. The count is also kept in TableCellRow_.
    TableCellRow_ = tabs_.empty() ? 0 : onScreen().rowCount();
    return TableCellRow_;
}

template <class Kind>
bool RankingViewController<Kind>::isAdRow(int row) const {
    // A row is an ad row when its index ends in 9 and it holds a record. With 20 records, rows 9
    // and 19 qualify; with 19 records, row 19 is the load-more row and does not.
    return row % 10 == 9 && row < static_cast<int>(tab_(Seg_Check_).shown()->size());
}

template <class Kind>
std::shared_ptr<kit::TableViewCell> RankingViewController<Kind>::tableViewCellForRowAtIndexPath(
    kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    const int row = indexPath.row;
    auto& tab = onScreen();
    // An empty tab shows one NoDataCell, which gets the loading state and the shared indicator.
    if (tab.shown()->empty()) {
        auto cell = NoDataCell::create("NOT_Cell");
        cell->setTextToLabel("", tab.isLoad(), loadIndicator_);
        return cell;
    }
    if (tab.isLoadMoreRow(row)) {
        auto cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }
    // Reaching a record row means data is there, so the centre indicator is stopped and hidden.
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
    auto cell = Kind::Cell::create("CELL");
    cell->fill(tab.shownAt(row), this->imageStore_, row);
    // The holder goes into the record cell at Kind::kHolderY, inside the taller height given by
    // tableViewHeightForRowAtIndexPath.
    if (isAdRow(row)) this->placeAdHolder(*cell, row, Kind::kHolderY);
    return cell;
}

template <class Kind>
double RankingViewController<Kind>::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                     kit::IndexPath indexPath) {
    // Before viewDidLoad, tabs_ is empty and isAdRow's tabs_.at would throw, so the plain height
    // is returned.
    if (tabs_.empty()) return Kind::kRowHeight;
    return isAdRow(indexPath.row) ? Kind::kAdRowHeight : Kind::kRowHeight;
}

template <class Kind>
void RankingViewController<Kind>::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                           kit::IndexPath indexPath) {
    const int row = indexPath.row;
    auto& tab = onScreen();
    // Only rows with a record get the alternating background; the load-more row keeps its own.
    if (tab.shownAt(row)) this->setRowBackground(cell, row);
    if (!tab.wantsMore(row)) return;
    // The reveal holds only a weak reference, so a destroyed screen is not called. The tab index
    // is captured when the reveal starts.
    reveal_.start(tab, kRevealDelay, [weak = this->template weakSelf<RankingViewController>(), index = Seg_Check_] {
        if (auto self = weak.lock()) self->loadmore(index);
    });
}

template <class Kind>
void RankingViewController<Kind>::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                   kit::IndexPath indexPath) {
    const int row = indexPath.row;
    const auto& tab = onScreen();
    // Only record rows open a detail. The detail gets every received id plus the tapped row, so it
    // can start at that place.
    if (tab.shownAt(row)) pushDetail<typename Kind::Detail>(navigationController().get(), tab.ids(), row, std::nullopt);
}

// The three Kinds are instantiated here; the header declares them extern so other files don't
// instantiate them again.
template class RankingViewController<IconRankingKind>;
template class RankingViewController<StampRankingKind>;
template class RankingViewController<WallpaperRankingKind>;
