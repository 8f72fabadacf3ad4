/*
 * Implements the two-tab list for each kind in CategoryKinds.h and instantiates it at the end for
 * all three kinds. The New tab is a GridPager drawn in the base's table; the Weekly tab is a
 * RankingTab drawn in a second table with its own GridPaging reveal. Each load shows the busy
 * views, then either shows a fresh stored reply or sends a request. Its finish comes back through
 * tabDidReceive, which drops replies that are not the tab's current request, stores accepted ones
 * and redraws. Seg_Check_ records the tab on screen; reload, pull to refresh, cache names and
 * reveals all depend on it.
 */
#include "lists/CategoryListViewController.h"

#include <utility>

#include "community/IconListViewMoreCell.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/ReplyCache.h"
#include "core/UVConnection.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/UVNavigationController.h"
#include "lists/DLRankingCell.h"
#include "lists/DetailOpening.h"
#include "lists/GridPagerCells.h"
#include "lists/ListLayout.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/SegmentedControl.h"

namespace {

// Height of any Weekly row without a shown record: the empty-list cell and the load-more row.
constexpr double kWeeklyExtraRowHeight = 63;

}  // namespace

template <class Kind>
void CategoryListViewController<Kind>::makeTabs() {
    // Reads the query fields, so category_menu_check and search_ID must be set before viewDidLoad.
    // Example: menu 1 and id 42 give New keyword_type=tag_id and keyword=42, and Weekly
    // scope=weekly, keyword=42 and keyword_type=tag_id, with no ranking_type.
    url_ = AppSettings::shared().apiURL(Kind::Grid::kPath);
    rank_url_ = AppSettings::shared().apiURL(Kind::kRankingPath);
    const int menu = category_menu_check();
    const std::string keyword = std::to_string(search_ID());
    typename GridPager<Record>::Setup setup;
    setup.address = url_;
    setup.flagKey = Kind::Grid::kFlagKey;
    setup.listMode = true;
    // A menu value outside 0–2 sends no keyword_type on New; the Weekly query then gets neither
    // ranking_type nor keyword_type.
    const char* keywordType = menu == 0 ? Kind::kCategoryKeywordType : menu == 1 ? "tag_id" : menu == 2 ? "color_id" : nullptr;
    if (keywordType) setup.queryParams.set("keyword_type", keywordType);
    setup.queryParams.set("keyword", keyword);
    pager_ = std::make_unique<GridPager<Record>>(std::move(setup));
    kit::Dict query;
    if (menu == 0) query.set("ranking_type", Kind::kCategoryRankingType);
    if (menu == 2) query.set("ranking_type", "color");
    query.set("scope", "weekly");
    query.set("keyword", keyword);
    if (menu == 1) query.set("keyword_type", "tag_id");
    // The Weekly query is fixed here; later loads only page through it.
    ranking_ = std::make_unique<RankingTab<Record>>(rank_url_, std::move(query));
}

// Life.

template <class Kind>
void CategoryListViewController<Kind>::loadView() {
    UVBaseViewController::loadView();
    const auto root = this->view();
    const kit::Rect bounds = root->bounds();
    const auto self = this->template strongSelf<CategoryListViewController>();
    const char* titles[] = {"New", "Weekly"};
    for (int i = 0; i < 2; ++i) {
        // x = i·160 + 2 puts the buttons at 2 and 162, each 156 wide, with 6 points between them.
        auto button = kit::Button::create(kit::ButtonType::Custom, kit::Rect(i * 160 + 2, 5, 156, 30));
        // The loop index equals kNew and kWeekly, so seg_buttons_ is indexed by tab number
        // elsewhere.
        button->addTarget(self, i == kNew ? &CategoryListViewController::pushNew : &CategoryListViewController::pushRanking,
                          kit::ControlEventTouchUpInside);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab.png"), kit::ControlStateNormal);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab_on.png"), kit::ControlStateSelected);
        button->setTitle(localized(titles[i]), kit::ControlStateNormal);
        button->setTitle(localized(titles[i]), kit::ControlStateSelected);
        root->addSubview(button);
        seg_buttons_.push_back(std::move(button));
    }
    // Both containers share the frame below the tab buttons; showTab keeps only one of them
    // visible.
    const kit::Rect below(0, list_layout::kTabBarHeight, bounds.width(), bounds.height() - list_layout::kTabBarHeight);
    icon_list_view_ = kit::View::create(below);
    rank_icon_list_view_ = kit::View::create(below);
    this->table_ = kit::TableView::create(kit::Rect(0, 0, below.width(), below.height()));
    rank_icon_list_table_ = kit::TableView::create(kit::Rect(0, 0, below.width(), below.height()));
    for (const auto& table : {this->table_, rank_icon_list_table_}) {
        table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
        table->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    }
    icon_list_view_->addSubview(this->table_);
    rank_icon_list_view_->addSubview(rank_icon_list_table_);
    root->addSubview(icon_list_view_);
    root->addSubview(rank_icon_list_view_);
    // The busy views are added last, so they lie above both tables.
    auto busy = this->addBusyViews(*root);
    LoadView_ = std::move(busy.cover);
    this->LoadImage_ = std::move(busy.picture);
    this->loadIndicator_ = std::move(busy.spinner);
}

template <class Kind>
void CategoryListViewController<Kind>::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    this->ads_.makeAtLoad(*this);
    makeTabs();
    this->imageStore_ = ImageStore::initWithDelegate(this->template weakSelf<ImageStoreDelegate>());
    // The screen opens on New; the Weekly tab stays hidden and unloaded until pushRanking.
    rank_icon_list_view_->setHidden(true);
    LoadView_->setHidden(true);
    this->LoadImage_->setHidden(true);
    seg_buttons_[kNew]->setSelected(true);
    Seg_Check_ = kNew;
    for (const auto& table : {this->table_, rank_icon_list_table_}) {
        // One screen serves both tables, so each callback tells them apart by comparing against
        // table_.
        table->setDataSource(this->template weakSelf<kit::TableViewDataSource>());
        table->setDelegate(this->template weakSelf<kit::TableViewDelegate>());
        this->installRefreshHeader(table);
    }
    this->makePageButtons();
    // A Weekly reveal holds the New tab's page buttons as the New tab's own does.
    weeklyPaging_.on_hold = [this](bool held) { this->pageMoveSeg()->setEnabled(!held); };
    // Only the New tab loads at start.
    loadIcons();
}

template <class Kind>
void CategoryListViewController<Kind>::appear(bool /*animated*/) {
    const kit::Rect bounds = this->view()->bounds();  // the view may have shrunk under the navigation bar
    const kit::Rect below(0, list_layout::kTabBarHeight, bounds.width(), bounds.height() - list_layout::kTabBarHeight);
    for (const auto& container : {icon_list_view_, rank_icon_list_view_}) container->setFrame(below);
    for (const auto& table : {this->table_, rank_icon_list_table_}) {
        table->setFrame(kit::Rect(0, 0, below.width(), below.height()));
        // Both tables are laid out, the hidden one too, so switching tabs needs no relayout.
        this->appearAsList(*table, true);
    }
    LoadView_->setFrame(bounds);
}

template <class Kind>
std::vector<std::function<void()>> CategoryListViewController<Kind>::otherLostLoads() {
    // A Weekly load lost while the screen was away is redone on return; otherwise there is nothing
    // to redo.
    if (!ranking_->screenLeft()) return {};
    return {[this] { loadRanking(); }};
}

// Loading.

template <class Kind>
std::string CategoryListViewController<Kind>::getCacheFileName(const std::string& address) const {
    std::string base = address;
    // scope_ is set by the first loadRanking and never cleared. Example: address A, type t and id
    // 7 give "A/weekly/t=7" while Weekly is on screen after a load, else "A/t=7".
    // pager_->cacheName then adds the locale and the New tab's page.
    if (Seg_Check_ != kNew && scope_) base += "/" + *scope_;
    base += "/" + keyword_type() + "=" + std::to_string(search_ID());
    return pager_->cacheName(base);
}

template <class Kind>
void CategoryListViewController<Kind>::startLoading() {
    // The pull cover LoadView_ is not shown here, only the picture and spinner; a pull shows the
    // cover itself.
    this->LoadImage_->setHidden(false);
    this->loadIndicator_->setHidden(false);
    this->loadIndicator_->startAnimating();
}

template <class Kind>
void CategoryListViewController<Kind>::request(GridPager<Record>& /*grid*/) {
    loadIcons();
}

template <class Kind>
void CategoryListViewController<Kind>::loadIcons() {
    // A pending reveal is cancelled first so it cannot add rows to a page about to be replaced.
    this->cancelReveal();
    pager_->startLoad();
    startLoading();
    // The skip flag is consumed by this one load, so the next ordinary load uses the store again.
    const bool skipStored = isReloadData_;
    isReloadData_ = false;
    if (!skipStored) {
        // A stored reply still within the lifetime is shown and no request is sent.
        if (auto stored = ReplyCache::freshList(getCacheFileName(url_), GridPager<Record>::kCacheLifetime).reply) {
            showNewPage(*stored);
            return;
        }
    }
    // The pager keeps the request so later notifications can be matched against it.
    pager_->setRequest(UVConnection::instance().sendRequest<CategoryListViewController>(
        url_, pager_->requestParams(false), this->template strongSelf<CategoryListViewController>(),
        &CategoryListViewController::uVConnectionDidReceivesData, Kind::kNewFinish,
        &CategoryListViewController::uVConnectionDidFailReceive, Kind::kNewFail));
}

template <class Kind>
void CategoryListViewController<Kind>::loadRanking() {
    weeklyPaging_.cancelReveal();
    ranking_->startLoad();
    startLoading();
    // Set before the cache name is built, so the Weekly name carries "/weekly".
    scope_ = "weekly";
    const bool skipStored = isReloadRankingData_;
    isReloadRankingData_ = false;
    if (!skipStored) {
        if (auto stored = ReplyCache::freshList(getCacheFileName(rank_url_), RankingTab<Record>::kCacheLifetime).reply) {
            showWeekly(*stored);
            return;
        }
    }
    ranking_->setRequest(UVConnection::instance().sendRequest<CategoryListViewController>(
        rank_url_, ranking_->requestParams(), this->template strongSelf<CategoryListViewController>(),
        &CategoryListViewController::RankingDidReceivesData, Kind::kWeeklyFinish,
        &CategoryListViewController::uVConnectionDidFailReceive, Kind::kWeeklyFail));
}

template <class Kind>
void CategoryListViewController<Kind>::showTitle(const kit::Dict& result) {
    // Without a category name the title comes from the reply, stored or fresh.
    this->setTitle(category_name() ? *category_name() : result["title"].stringValue());
}

template <class Kind>
void CategoryListViewController<Kind>::showNewPage(const kit::Dict& result) {
    showTitle(result);
    pager_->showPage(result);
    this->showPageButtons(*pager_);
    endOfReply();
    this->table_->reloadData();
}

template <class Kind>
void CategoryListViewController<Kind>::showWeekly(const kit::Dict& result) {
    showTitle(result);
    ranking_->show(result);
    endOfReply();
    rank_icon_list_table_->reloadData();
}

template <class Kind>
void CategoryListViewController<Kind>::uVConnectionDidReceivesData(const kit::Notification& n) { tabDidReceive(kNew, n); }

template <class Kind>
void CategoryListViewController<Kind>::RankingDidReceivesData(const kit::Notification& n) { tabDidReceive(kWeekly, n); }

template <class Kind>
void CategoryListViewController<Kind>::tabDidReceive(int tab, const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // A notification for an earlier or other request returns here without touching the busy views.
    if (!(tab == kNew ? pager_->isCurrentReply(n) : ranking_->isCurrentReply(n))) return;
    // Clearing the request marks the tab as having no load outstanding.
    if (tab == kNew)
        pager_->setRequest(nullptr);
    else
        ranking_->setRequest(nullptr);
    // acceptedResult yields the result or calls the error lambda. endOfReply then runs in both
    // cases, hiding the spinner and the busy picture.
    if (auto result = this->acceptedResult(analyzed, [this] { uVConnectionDidReceivesError(); })) {
        // Stored under the name of the tab that answered, built now, with Seg_Check_ and scope_ as
        // they are at arrival.
        ReplyCache::store(getCacheFileName(tab == kNew ? url_ : rank_url_), *result);
        if (tab == kNew) {
            pager_->setIsMoreLoad(false);
            showNewPage(*result);
        } else {
            ranking_->setIsMoreLoad(false);
            showWeekly(*result);
        }
        // Kind constant: only stamps hide the pull cover as soon as a reply is accepted.
        if (Kind::kSuccessHidesLoadView) LoadView_->setHidden(true);
    }
    endOfReply();
}

template <class Kind>
void CategoryListViewController<Kind>::endOfReply() {
    this->loadIndicator_->stopAnimating();
    this->loadIndicator_->setHidden(true);
    this->LoadImage_->setHidden(true);
}

template <class Kind>
void CategoryListViewController<Kind>::uVConnectionDidFailReceive(const kit::Notification& n) {
    // A failure is matched to whichever tab's request it ends; one matching neither tab is
    // ignored.
    if (pager_->isCurrentReply(n))
        pager_->setRequest(nullptr);
    else if (ranking_->isCurrentReply(n))
        ranking_->setRequest(nullptr);
    else
        return;
    uVConnectionDidReceivesError();
}

template <class Kind>
void CategoryListViewController<Kind>::uVConnectionDidReceivesError() {
    this->showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
    this->loadIndicator_->stopAnimating();
    this->loadIndicator_->setHidden(true);
    // At most one of these applies per kind; Leave keeps the picture as it was.
    if (Kind::kLoadImageAfterFailure == LoadImageAfterFailure::Show) this->LoadImage_->setHidden(false);
    if (Kind::kLoadImageAfterFailure == LoadImageAfterFailure::Hide) this->LoadImage_->setHidden(true);
}

template <class Kind>
void CategoryListViewController<Kind>::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    this->hideErrorPanel();
    // The retry follows the tab on screen: New keeps its rows and page, while Weekly is emptied
    // and loaded from its first place.
    if (Seg_Check_ == kNew) {
        loadIcons();
    } else {
        rankDataClear();
        loadRanking();
    }
}

template <class Kind>
void CategoryListViewController<Kind>::dataClear() {
    pager_->clear();
    this->table_->reloadData();
}

template <class Kind>
void CategoryListViewController<Kind>::rankDataClear() {
    ranking_->reset();
    rank_icon_list_table_->reloadData();
}

// Tabs.

template <class Kind>
void CategoryListViewController<Kind>::pushNew(kit::Button& /*sender*/) {
    // The buttons are set even when the tab is already shown, so tapping the selected button keeps
    // it selected.
    seg_buttons_[kNew]->setSelected(true);
    seg_buttons_[kWeekly]->setSelected(false);
    if (Seg_Check_ == kNew) return;
    showTab(kNew);
    this->table_->reloadData();
    // The page buttons belong to New and are hidden while Weekly is on screen.
    this->pageMoveSeg()->setHidden(false);
}

template <class Kind>
void CategoryListViewController<Kind>::pushRanking(kit::Button& /*sender*/) {
    seg_buttons_[kNew]->setSelected(false);
    seg_buttons_[kWeekly]->setSelected(true);
    if (Seg_Check_ == kWeekly) return;
    showTab(kWeekly);
    // A finished Weekly load is only redrawn; otherwise the tab is emptied and loaded again.
    if (ranking_->isLoad()) {
        rank_icon_list_table_->reloadData();
    } else {
        rankDataClear();
        loadRanking();
    }
    this->pageMoveSeg()->setHidden(true);
}

template <class Kind>
void CategoryListViewController<Kind>::showTab(int tab) {
    icon_list_view_->setHidden(tab != kNew);
    rank_icon_list_view_->setHidden(tab != kWeekly);
    Seg_Check_ = tab;
}

// Reveals.

template <class Kind>
void CategoryListViewController<Kind>::tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                                                kit::IndexPath indexPath) {
    const int row = indexPath.row;
    // The table passed in decides the tab, whether or not it is on screen.
    const int tab = &tableView == this->table_.get() ? kNew : kWeekly;
    // Every shown Weekly row gets its background even while that tab is hidden.
    if (tab == kWeekly && ranking_->shownAt(row)) this->setRowBackground(cell, row);
    if (tab != Seg_Check_) return;
    if (tab == kNew) {
        Base::tableViewWillDisplayCell(tableView, cell, indexPath);
        return;
    }
    // The reveal runs later, so it holds the screen weakly and does nothing once the screen is
    // gone.
    weeklyPaging_.willDisplayRow(*ranking_, row, [weak = this->template weakSelf<CategoryListViewController>()] {
        if (auto self = weak.lock()) self->weeklyPaging_.reveal(*self->ranking_, *self->rank_icon_list_table_);
    });
}

// Pull to refresh.

template <class Kind>
void CategoryListViewController<Kind>::reloadTableViewDataSource() {
    // The cover and picture stay up until doneLoadingTableViewData.
    LoadView_->setHidden(false);
    this->LoadImage_->setHidden(false);
    if (Seg_Check_ == kWeekly) {
        rankDataClear();
        // Set after the clear and consumed by loadRanking, so a pull always asks the service.
        isReloadRankingData_ = true;
        loadRanking();
        Rankingreloading_ = true;
    } else {
        pager_->resetReveal();
        dataClear();
        isReloadData_ = true;
        loadIcons();
        NewIconreloading_ = true;
    }
    this->reloading_ = true;
}

template <class Kind>
void CategoryListViewController<Kind>::doneLoadingTableViewData() {
    // Both reloading flags are cleared whichever tab was pulled.
    LoadView_->setHidden(true);
    NewIconreloading_ = false;
    Rankingreloading_ = false;
    ListScreen::doneLoadingTableViewData();
}

template <class Kind>
bool CategoryListViewController<Kind>::isReloading(std::size_t index) const {
    // Index 0 (kNew) reports New's flag; every other index reports Weekly's.
    return index == kNew ? NewIconreloading_ : Rankingreloading_;
}

// Rows.

template <class Kind>
int CategoryListViewController<Kind>::tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) {
    // Before makeTabs has run, both tables have no rows.
    if (!pager_) return 0;
    if (&tableView == this->table_.get()) return Base::tableViewNumberOfRowsInSection(tableView, section);
    return ranking_->rowCount();
}

template <class Kind>
std::shared_ptr<kit::TableViewCell> CategoryListViewController<Kind>::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    if (&tableView != this->table_.get()) return weeklyCell(indexPath.row);
    Base& screen = *this;  // the next-page button's target: ClickCellButton_More is the base's
    return gridPagerCell<typename Kind::Grid>(screen, *pager_, tableView, indexPath.row, Kind::kNewEmptyCellID,
                                              this->loadIndicator_, this->imageStore_, this->ads_);
}

template <class Kind>
std::shared_ptr<kit::TableViewCell> CategoryListViewController<Kind>::weeklyCell(int row) {
    const auto& tab = *ranking_;
    // An empty Weekly list shows one no-data cell, whose text depends on whether the tab has
    // loaded.
    if (tab.shown()->empty()) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel(localized(Kind::Grid::kEmptyText), tab.isLoad(), this->loadIndicator_);
        return cell;
    }
    this->loadIndicator_->stopAnimating();
    this->loadIndicator_->setHidden(true);
    if (tab.isLoadMoreRow(row)) {
        auto cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }
    auto cell = Kind::RankCell::create(Kind::kRankCellID);
    cell->fill(tab.shownAt(row), this->imageStore_, row);
    // Rows 9, 19, 29 … get an ad holder, matching the taller heights below.
    if (row % 10 == 9) this->placeAdHolder(*cell, row, Kind::kHolderY);
    return cell;
}

template <class Kind>
double CategoryListViewController<Kind>::tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                                                          kit::IndexPath indexPath) {
    const int row = indexPath.row;
    // In the New grid every third row (2, 5, 8 …) is an ad row.
    if (&tableView == this->table_.get()) return row % 3 == 2 ? Kind::Grid::kAdRowHeight : Kind::Grid::kRowHeight;
    if (!ranking_ || !ranking_->shownAt(row)) return kWeeklyExtraRowHeight;
    return row % 10 == 9 ? Kind::kRankAdRowHeight : Kind::kRankRowHeight;
}

template <class Kind>
double CategoryListViewController<Kind>::tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) {
    // Only the New table has a section header.
    return &tableView == this->table_.get() ? Base::tableViewHeightForHeaderInSection(tableView, section) : 0;
}

template <class Kind>
std::shared_ptr<kit::View> CategoryListViewController<Kind>::tableViewViewForHeaderInSection(kit::TableView& tableView,
                                                                                             int section) {
    if (&tableView != this->table_.get() || !pager_) return nullptr;
    return Base::tableViewViewForHeaderInSection(tableView, section);
}

// Opening an item.

template <class Kind>
void CategoryListViewController<Kind>::openItem(const kit::Button& sender) {
    // A tag the pager cannot hand off opens nothing.
    if (const auto handOff = pager_->handOff(sender.tag()))
        pushDetail<typename Kind::Grid::Detail>(this->navigationController().get(), handOff->ids, handOff->index,
                                                handOff->page);
}

template <class Kind>
void CategoryListViewController<Kind>::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) {
    if (&tableView != rank_icon_list_table_.get() || !ranking_->shownAt(indexPath.row)) return;
    // Weekly opens the detail with the whole ranking id list and the tapped row as index, with no
    // page.
    pushDetail<typename Kind::Grid::Detail>(this->navigationController().get(), ranking_->ids(), indexPath.row, std::nullopt);
}

// These match the extern declarations in the header; a new kind needs its own line here.
template class CategoryListViewController<IconCategoryKind>;
template class CategoryListViewController<StampCategoryKind>;
template class CategoryListViewController<WallpaperCategoryKind>;
