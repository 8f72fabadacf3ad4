/*
 * A grid screen for icons, wallpapers or stamps, shared through the Kind template argument and
 * driven by a GridPager. viewDidLoad builds the pager from Kind's path and the query's mode,
 * scope, keyword and keyword type, then loads the first page. In list mode a fresh cached reply is
 * shown without a request; otherwise a request is sent, and its reply is cached and replaces the
 * page. Outside list mode each reply is appended, and loadmore fetches the next page while fewer
 * items are shown than the total. Rows come from gridPagerCell, and a tapped button hands its item
 * ids to the Kind's detail screen.
 */
#include "lists/ContentGridViewController.h"

#include <utility>

#include "community/IconListViewMoreCell.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/ReplyCache.h"
#include "core/UVConnection.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/Bundle.h"
#include "lists/DetailOpening.h"
#include "lists/GridPagerCells.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/LoadMoreCell.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

// Height of every row that is not a grid row, and of any row when no pager exists yet.
constexpr double kExtraRowHeight = 98;

}  // namespace

template <class Kind>
void ContentGridViewController<Kind>::setPage_title(UVText title) {
    // Sets the navigation title and the stored query title together. A missing title shows as
    // empty text.
    this->setTitle(title.value_or(""));
    ContentSearchQuery::setPage_title(std::move(title));
}

template <class Kind>
void ContentGridViewController<Kind>::makePager() {
    // The cache name depends on the address, mode and keyword. Scope, keyword and keyword type are
    // sent only when set. The pager must exist before pager() or shownGrid() is used, which is why
    // viewDidLoad calls this before loading.
    typename GridPager<Record>::Setup setup;
    setup.address = AppSettings::shared().apiURL(Kind::kPath);
    setup.cacheBase = GridPager<Record>::cacheBaseFor(setup.address, mode(), keyword());
    setup.flagKey = Kind::kFlagKey;
    setup.idsKey = Kind::kIdsKey;
    setup.listMode = GridPager<Record>::isListMode(mode());
    if (scope()) setup.queryParams.set("scope", *scope());
    if (keyword()) setup.queryParams.set("keyword", *keyword());
    if (keyword_type()) setup.queryParams.set("keyword_type", *keyword_type());
    pager_ = std::make_unique<GridPager<Record>>(std::move(setup));
}

// Life.

template <class Kind>
void ContentGridViewController<Kind>::loadView() {
    UVBaseViewController::loadView();
    const auto root = this->view();
    const kit::Rect bounds = root->bounds();
    table_ = kit::TableView::create(bounds);
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    table_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(table_);
    // The cover, picture and spinner from addBusyViews are kept so loading can show and hide them.
    auto busy = this->addBusyViews(*root);
    LoadView_ = std::move(busy.cover);
    LoadImage_ = std::move(busy.picture);
    loadIndicator_ = std::move(busy.spinner);
}

template <class Kind>
void ContentGridViewController<Kind>::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // A screen made without a title gets one later from the reply's "title" field.
    this->setTitle(page_title().value_or(""));
    this->ads_.makeAtLoad(*this);
    this->imageStore_ = ImageStore::initWithDelegate(this->template weakSelf<ImageStoreDelegate>());
    LoadView_->setHidden(true);
    LoadImage_->setHidden(true);
    makePager();
    // Page buttons exist only in list mode, where the results come a page at a time.
    if (pager().listMode()) this->makePageButtons();
    table_->setDataSource(this->template weakSelf<kit::TableViewDataSource>());
    table_->setDelegate(this->template weakSelf<kit::TableViewDelegate>());
    getDatafromServer();
    // The refresh header is installed after the first load has started.
    this->installRefreshHeader(table_);
}

template <class Kind>
void ContentGridViewController<Kind>::appear(bool /*animated*/) {
    this->appearAsList(*table_, true);
    // Frames are refreshed from the current bounds on each appearance.
    table_->setFrame(this->view()->bounds());  // the view may have shrunk under the navigation bar
    LoadView_->setFrame(this->view()->bounds());
}

template <class Kind>
void ContentGridViewController<Kind>::viewDidAppear(bool animated) {
    table_->flashScrollIndicators();
    table_->reloadData();
    UVBaseViewController::viewDidAppear(animated);
}

// Loading.

template <class Kind>
void ContentGridViewController<Kind>::request(GridPager<Record>& /*grid*/) {
    // The grid argument is unused: the load always targets shownGrid().
    getDatafromServer();
}

template <class Kind>
void ContentGridViewController<Kind>::getDatafromServer() {
    auto& grid = shownGrid();
    grid.startLoad();
    loadIndicator_->startAnimating();
    // Starts as false and, in list mode, takes stored.isFresh when the cache has no usable reply.
    // It always holds a value, so the dereference below is valid.
    std::optional<bool> freshWithoutItems = false;
    if (grid.listMode()) {
        loadIndicator_->setHidden(false);
        LoadImage_->setHidden(false);
        auto stored = ReplyCache::freshList(grid.cacheName(), GridPager<Record>::kCacheLifetime);
        // A stored reply that is still fresh is shown without a request.
        if (stored.reply) {
            cacheLoadSucess(*stored.reply);
            return;
        }
        freshWithoutItems = stored.isFresh;
    }
    auto request = UVConnection::instance().sendRequest<ContentGridViewController>(
        grid.setup().address, grid.requestParams(*freshWithoutItems),
        this->template strongSelf<ContentGridViewController>(), &ContentGridViewController::uVConnectionDidReceive,
        "uVConnectionDidReceivesData", &ContentGridViewController::uVConnectionDidFailReceive,
        "uVConnectionDidReceivesError");
    // The grid keeps the request so isCurrentReply can reject replies to older loads.
    grid.setRequest(request);
}

template <class Kind>
void ContentGridViewController<Kind>::cacheLoadSucess(const kit::Dict& result) {
    showPage(result);
}

template <class Kind>
void ContentGridViewController<Kind>::showPage(const kit::Dict& result) {
    // Fills in the title from the reply only when the screen has none of its own.
    if (!page_title()) this->setTitle(result["title"].stringValue());
    shownGrid().showPage(result);
    this->showPageButtons(shownGrid());
    hideLoading();
    table_->reloadData();
}

template <class Kind>
void ContentGridViewController<Kind>::uVConnectionDidReceive(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    auto& grid = shownGrid();
    // Stale replies are ignored. The current one clears the grid's request before it is handled.
    if (!grid.isCurrentReply(n)) return;
    grid.setRequest(nullptr);
    // On a rejected reply, uVConnectionDidReceivesError is the failure callback and loading views
    // are hidden.
    const auto accepted = this->acceptedResult(analyzed, [this] { uVConnectionDidReceivesError(); });
    if (!accepted) {
        hideLoading();
        return;
    }
    const kit::Dict& result = *accepted;
    // Outside list mode the page is appended to what is already shown and nothing is cached.
    if (!grid.listMode()) {
        if (!page_title()) this->setTitle(result["title"].stringValue());
        grid.appendPage(result);
        hideLoading();
        table_->reloadData();
        return;
    }
    // In list mode the reply is cached under the grid's cache name before it replaces the shown
    // page.
    ReplyCache::store(grid.cacheName(), result);
    grid.setIsMoreLoad(false);
    showPage(result);
}

template <class Kind>
void ContentGridViewController<Kind>::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (!shownGrid().isCurrentReply(n)) return;
    shownGrid().setRequest(nullptr);
    uVConnectionDidReceivesError();
}

template <class Kind>
void ContentGridViewController<Kind>::uVConnectionDidReceivesError() {
    this->showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
}

template <class Kind>
void ContentGridViewController<Kind>::hideLoading() {
    loadIndicator_->setHidden(true);
    LoadImage_->setHidden(true);
}

template <class Kind>
void ContentGridViewController<Kind>::dataClear() {
    shownGrid().clear();
    table_->reloadData();
}

// Reveals.

template <class Kind>
void ContentGridViewController<Kind>::loadmore() {
    // List mode leaves paging to the base class. Otherwise the next page is fetched only if
    // stepPage succeeds and fewer items are shown than allCount.
    auto& grid = shownGrid();
    if (grid.listMode()) {
        Base::loadmore();
        return;
    }
    if (grid.stepPage() && static_cast<int>(grid.shown()->size()) < grid.allCount()) getDatafromServer();
}

// Pull to refresh and the error panel's Reload.

template <class Kind>
void ContentGridViewController<Kind>::reloadTableViewDataSource() {
    // A full reload cancels any reveal, empties the grid, starts a load and shows the cover.
    // doneLoadingTableViewData hides the cover again.
    this->cancelReveal();
    shownGrid().resetReveal();
    dataClear();
    getDatafromServer();
    LoadView_->setHidden(false);
    this->reloading_ = true;
}

template <class Kind>
void ContentGridViewController<Kind>::doneLoadingTableViewData() {
    LoadView_->setHidden(true);
    ListScreen::doneLoadingTableViewData();
}

// Rows.

template <class Kind>
std::shared_ptr<kit::TableViewCell> ContentGridViewController<Kind>::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    // The base class is passed so the More button's target is ClickCellButton_More.
    Base& screen = *this;  // the next-page button's target: ClickCellButton_More is the base's
    return gridPagerCell<Kind>(screen, shownGrid(), tableView, indexPath.row, "NOT_Cell", loadIndicator_,
                               this->imageStore_, this->ads_);
}

template <class Kind>
double ContentGridViewController<Kind>::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                         kit::IndexPath indexPath) {
    if (!pager_ || pager().rowAt(indexPath.row) != GridPager<Record>::Row::Grid) return kExtraRowHeight;
    // Every third grid row (rows 2, 5, 8 and so on) uses the taller ad row height.
    return indexPath.row % 3 == 2 ? Kind::kAdRowHeight : Kind::kRowHeight;
}

// Opening an item.

template <class Kind>
void ContentGridViewController<Kind>::openItem(const kit::Button& sender) {
    // The button's tag picks the hand-off. A tag with none does nothing; otherwise the detail
    // screen opens at that item's index and page.
    if (const auto handOff = pager().handOff(sender.tag()))
        pushDetail<typename Kind::Detail>(this->navigationController().get(), handOff->ids, handOff->index,
                                          handOff->page);
}

// Explicit instantiations for the three kinds, so the template bodies in this file are compiled
// for each.
template class ContentGridViewController<IconGridKind>;
template class ContentGridViewController<WallpaperGridKind>;
template class ContentGridViewController<StampGridKind>;
