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
#include "lists/ListLayout.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/LoadMoreCell.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

constexpr double kExtraRowHeight = 98;

}  // namespace

template <class Kind>
void ContentGridViewController<Kind>::setPage_title(UVText title) {
    setTitle(title.value_or(""));
    ContentSearchQuery::setPage_title(std::move(title));
}

template <class Kind>
void ContentGridViewController<Kind>::makePager() {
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
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    table_ = kit::TableView::create(bounds);
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    table_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(table_);
    auto busy = this->addBusyViews(*root);
    LoadView_ = std::move(busy.cover);
    LoadImage_ = std::move(busy.picture);
    loadIndicator_ = std::move(busy.spinner);
}

template <class Kind>
void ContentGridViewController<Kind>::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(page_title().value_or(""));
    this->ads_.makeAtLoad(*this);
    this->imageStore_ = ImageStore::initWithDelegate(this->template weakSelf<ImageStoreDelegate>());
    LoadView_->setHidden(true);
    LoadImage_->setHidden(true);
    makePager();
    if (pager().listMode())
        paging_.makePageButtons(*this, navigationItem(), &ContentGridViewController::movePage);
    table_->setDataSource(this->template weakSelf<kit::TableViewDataSource>());
    table_->setDelegate(this->template weakSelf<kit::TableViewDelegate>());
    getDatafromServer();
    this->installRefreshHeader(table_);
}

template <class Kind>
void ContentGridViewController<Kind>::viewWillAppear(bool animated) {
    restartLoadAdView();
    this->appearAsList(*table_, true);
    table_->setFrame(view()->bounds());  // the view may have shrunk under the navigation bar
    LoadView_->setFrame(view()->bounds());
    UVBaseViewController::viewWillAppear(animated);
    if (std::exchange(lostPage_, false)) getDatafromServer();
}

template <class Kind>
void ContentGridViewController<Kind>::viewWillDisappear(bool animated) {
    lostPage_ = grid().screenLeft() || lostPage_;
    ListScreen::viewWillDisappear(animated);
}

template <class Kind>
void ContentGridViewController<Kind>::viewDidAppear(bool animated) {
    table_->flashScrollIndicators();
    table_->reloadData();
    UVBaseViewController::viewDidAppear(animated);
}

// Loading.

template <class Kind>
void ContentGridViewController<Kind>::getDatafromServer() {
    auto& grid = this->grid();
    grid.startLoad();
    loadIndicator_->startAnimating();
    std::optional<bool> freshWithoutItems = false;
    if (grid.listMode()) {
        loadIndicator_->setHidden(false);
        LoadImage_->setHidden(false);
        auto stored = ReplyCache::freshList(grid.cacheName(), GridPager<Record>::kCacheLifetime);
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
    grid.setRequest(request);
}

template <class Kind>
void ContentGridViewController<Kind>::cacheLoadSucess(const kit::Dict& result) {
    showPage(result);
}

template <class Kind>
void ContentGridViewController<Kind>::showPage(const kit::Dict& result) {
    if (!page_title()) setTitle(result["title"].stringValue());
    grid().showPage(result);
    paging_.showPageButtons(grid());
    hideLoading();
    table_->reloadData();
}

template <class Kind>
void ContentGridViewController<Kind>::uVConnectionDidReceive(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    auto& grid = this->grid();
    if (!grid.isCurrentReply(n)) return;
    grid.setRequest(nullptr);
    const auto accepted = this->acceptedResult(analyzed, [this] { uVConnectionDidReceivesError(); });
    if (!accepted) {
        hideLoading();
        return;
    }
    const kit::Dict& result = *accepted;
    if (!grid.listMode()) {
        if (!page_title()) setTitle(result["title"].stringValue());
        grid.appendPage(result);
        hideLoading();
        table_->reloadData();
        return;
    }
    ReplyCache::store(grid.cacheName(), result);
    grid.setIsMoreLoad(false);
    showPage(result);
}

template <class Kind>
void ContentGridViewController<Kind>::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (!grid().isCurrentReply(n)) return;
    grid().setRequest(nullptr);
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
    grid().clear();
    table_->reloadData();
}

// Pages and reveals.

template <class Kind>
void ContentGridViewController<Kind>::movePage(kit::SegmentedControl& sender) {
    moveBy(GridPaging::deltaOf(sender));
}

template <class Kind>
void ContentGridViewController<Kind>::ClickCellButton_More(kit::Button& /*sender*/) { moveBy(1); }

template <class Kind>
void ContentGridViewController<Kind>::moveBy(int delta) {
    if (Kind::kClearsImagesOnPageMove) this->imageStore_->clearAllImages();
    reloadAdBanners();
    paging_.move(grid(), *table_, delta);
    getDatafromServer();
}

template <class Kind>
void ContentGridViewController<Kind>::loadmore() {
    auto& grid = this->grid();
    if (!grid.listMode()) {
        if (grid.stepPage() && static_cast<int>(grid.shown()->size()) < grid.allCount()) getDatafromServer();
        return;
    }
    paging_.reveal(grid, *table_);
}

template <class Kind>
void ContentGridViewController<Kind>::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& /*cell*/,
                                                               kit::IndexPath indexPath) {
    paging_.willDisplayRow(grid(), indexPath.row, [weak = this->template weakSelf<ContentGridViewController>()] {
        if (auto self = weak.lock()) self->loadmore();
    });
}

// Pull to refresh and the error panel's Reload.

template <class Kind>
void ContentGridViewController<Kind>::reloadTableViewDataSource() {
    paging_.cancelReveal();
    grid().resetReveal();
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

template <class Kind>
void ContentGridViewController<Kind>::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    this->hideErrorPanel();
    getDatafromServer();
}

// Banners.

template <class Kind>
void ContentGridViewController<Kind>::reloadAdBanners() { this->ads_.reload(*this); }

template <class Kind>
void ContentGridViewController<Kind>::restartLoadAdView() { this->ads_.restart(*this, ListAdBanners::japanAdmobID()); }

// Rows.

template <class Kind>
int ContentGridViewController<Kind>::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    TableCellRow_ = pager_ ? pager().rowCount() : 0;
    return TableCellRow_;
}

template <class Kind>
std::shared_ptr<kit::TableViewCell> ContentGridViewController<Kind>::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    return gridPagerCell<Kind>(*this, grid(), tableView, indexPath.row, "NOT_Cell", loadIndicator_, this->imageStore_,
                               this->ads_);
}

template <class Kind>
double ContentGridViewController<Kind>::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                         kit::IndexPath indexPath) {
    if (!pager_ || pager().rowAt(indexPath.row) != GridPager<Record>::Row::Grid) return kExtraRowHeight;
    return indexPath.row % 3 == 2 ? Kind::kAdRowHeight : Kind::kRowHeight;
}

template <class Kind>
double ContentGridViewController<Kind>::tableViewHeightForHeaderInSection(kit::TableView& /*tableView*/, int /*section*/) {
    return pager_ && pager().listMode() ? list_layout::kHeaderHeight : 0;
}

template <class Kind>
std::shared_ptr<kit::View> ContentGridViewController<Kind>::tableViewViewForHeaderInSection(kit::TableView& /*tableView*/,
                                                                                            int /*section*/) {
    if (!pager_ || !pager().listMode()) return nullptr;
    return sectionHeaderView(pager().headerText());
}

// Opening an item.

template <class Kind>
void ContentGridViewController<Kind>::openItem(const kit::Button& sender) {
    if (const auto handOff = pager().handOff(sender.tag()))
        pushDetail<typename Kind::Detail>(navigationController().get(), handOff->ids, handOff->index, handOff->page);
}

template class ContentGridViewController<IconGridKind>;
template class ContentGridViewController<WallpaperGridKind>;
template class ContentGridViewController<StampGridKind>;
