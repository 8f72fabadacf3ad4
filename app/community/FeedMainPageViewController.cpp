// The Feed tab's life, its list requests and replies, its rows, paging and pull-to-refresh.
#include "community/FeedMainPageViewController.h"

#include <typeinfo>

#include "community/FeedPageCell.h"
#include "core/ImageStore.h"
#include "core/PagedListCells.h"
#include "community/RecommenUserPageViewController.h"
#include "community/ST_FeedPageCell.h"
#include "community/WP_FeedPageCell.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/RelativeDate.h"
#include "core/UVConnection.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "services/Analytics.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

namespace {

// Height of any row past the last record, such as the loading or empty-status row; it equals the
// icon row's height.
constexpr double kEmptyRowHeight = 97;
// Extra height added to a row that carries a banner holder.
constexpr double kAdHolderHeight = 50;

// A feed entry as its mode's record; nothing for another mode.
std::shared_ptr<UVContentRecord> feedRecord(const kit::Value& entry) {
    // An entry whose "mode" is missing or not a string also yields no record.
    const std::string* mode = entry["mode"].asString();
    if (!mode) return nullptr;
    if (*mode == "icon") return UVIcon::fromReply(entry, UVReplySource::Feed);
    if (*mode == "wp") return UVWallpaper::fromReply(entry, UVReplySource::Feed);
    if (*mode == "st") return UVStamp::fromReply(entry, UVReplySource::Feed);
    return nullptr;
}

// Row height without a banner, and the y at which that row's banner holder is placed. For each
// kind, holderY is 5 more than height.
struct RowLook {
    double height;
    double holderY;
};

// Asked for every row at each reload: the kinds are final, so their type tells them apart.
RowLook rowLook(const UVContentRecord& record) {
    // typeid on a reference to a polymorphic record gives its dynamic type, and the comparison is
    // exact. A stamp, and any other kind, falls through to 100/105.
    const std::type_info& kind = typeid(record);
    if (kind == typeid(UVIcon)) return {97, 102};
    if (kind == typeid(UVWallpaper)) return {135, 140};
    return {100, 105};
}

// Rows 9, 19, 29 and so on (the tenth, twentieth and later multiples of ten) carry a banner. For
// example, row 9 gives 9 % 10 == 9; row 10 gives 0.
bool carriesAd(int row) { return row % 10 == 9; }

}  // namespace

// The base class receives kRefreshDoneDelay (3.0 s) as the time pull-to-refresh takes to end. The
// keys name the two banner networks' settings.
FeedMainPageViewController::FeedMainPageViewController() : ListScreen(kRefreshDoneDelay) {
    ads_ = ListAdBanners(ListAdBanners::Keys{"feed_amoad_site_id", "feed_nend_api_key"});
    setTitle(localized("Feed"));
}

// Life.

void FeedMainPageViewController::loadView() {
    // Subview order fixes the stacking: the table at the bottom, the 40%-black overlay above it,
    // and the centred indicator on top. Both the overlay and the indicator start hidden in
    // viewDidLoad.
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    feed_table_ = kit::TableView::create(bounds);
    feed_table_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    feed_table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    root->addSubview(feed_table_);
    LoadView_ = kit::View::create(bounds);
    LoadView_->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.4));
    LoadView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(LoadView_);
    loadIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    loadIndicator_->setCenter({bounds.width() / 2, bounds.height() / 2});
    loadIndicator_->setHidden(true);
    root->addSubview(loadIndicator_);
}

// The table's data source and delegate are set before the first request, so the reload done by the
// reply reaches them. The list restarts at page 1 before it is asked for.
void FeedMainPageViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("Feed"));
    ads_.makeAtLoad(*this);
    // Cleared so that the first empty reply presents the recommended users. Only ReloadPage sets
    // it again.
    isShowReommendPage_ = false;
    imageStore_ = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    LoadView_->setHidden(true);
    feed_table_->setDataSource(weakSelf<kit::TableViewDataSource>());
    feed_table_->setDelegate(weakSelf<kit::TableViewDelegate>());
    restartList();
    getDatafromServer();
    installRefreshHeader(feed_table_);
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        localized("Recommended user"), kit::BarButtonItemStyle::Plain, strongSelf<FeedMainPageViewController>(),
        &FeedMainPageViewController::PushPickupUserList));
}

void FeedMainPageViewController::viewWillAppear(bool animated) {
    restartLoadAdView();
    appearAsList(*feed_table_, animated);
    // A list request whose reply was dropped while the tab was away is sent again here.
    if (listRequest_.resendOnReturn()) getDatafromServer();
    UVBaseViewController::viewWillAppear(animated);
}

void FeedMainPageViewController::viewDidAppear(bool animated) {
    kit::Analytics::tagScreen("フィード");
    UVBaseViewController::viewDidAppear(animated);
}

void FeedMainPageViewController::viewWillDisappear(bool animated) {
    // Tells listRequest_ the screen is leaving; resendOnReturn is what viewWillAppear consults
    // afterwards.
    listRequest_.screenLeft();
    ListScreen::viewWillDisappear(animated);
}

void FeedMainPageViewController::stopLoadAdView() { ads_.stop(*this); }

void FeedMainPageViewController::restartLoadAdView() { ads_.restart(*this, ListAdBanners::japanAdmobID()); }

// The list.

void FeedMainPageViewController::restartList() {
    // Cancels any pending load-more, resets the list to page 1 with no records, and clears isLoad_
    // so the next request shows the centred indicator.
    listRequest_.cancelMore();
    feed_.restart();
    isLoad_ = false;
    failedText_.clear();
}

void FeedMainPageViewController::getDatafromServer() {
    // The centred indicator appears only for the first page. Later pages leave isLoad_ true and
    // rely on the status row, which receives loadIndicator_. The request sends page and limit as
    // strings, for example page "2", limit "20". sent() records it as the latest request, so a
    // reply to an older one is ignored.
    failedText_.clear();
    if (!isLoad_) {
        loadIndicator_->setHidden(false);
        loadIndicator_->startAnimating();
    }
    listRequest_.sent(UVConnection::instance().sendRequest<FeedMainPageViewController>(
        AppSettings::shared().apiURL("/feed/lists"),
        kit::Dict{{"page", std::to_string(feed_.page)}, {"limit", std::to_string(kLimit)}},
        strongSelf<FeedMainPageViewController>(), &FeedMainPageViewController::uVConnectionDidReceivesData,
        "uVConnectionFeedDidReceivesData", &FeedMainPageViewController::uVConnectionDidFailReceive,
        "uVConnectionFeedDidReceivesError"));
}

void FeedMainPageViewController::loadmore() {
    // nextPage() returning false means there are no more pages, so nothing is sent.
    if (!feed_.nextPage()) return;
    isLoad_ = true;
    getDatafromServer();
}

void FeedMainPageViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // Drops the reply unless it answers the latest list request.
    if (!listRequest_.take(n)) return;
    auto result = acceptedResult(analyzed, [this] { uVConnectionDidReceivesError(); });
    if (!result) {
        const kit::Dict* refused = analyzed.asDict();
        // A refused reply that is a dictionary gives the service's message as the empty row's
        // text. Any other refused reply gives "Communication failed.".
        return endListLoad(refused ? replyMessageText(*refused) : localized("Communication failed."));
    }
    feed_.appendPage((*result)["lists"], (*result)["count"].integerValue(), feedRecord, {"id", "mode"});
    isLoad_ = true;
    feed_table_->reloadData();
    // With a total of 0, the recommended users are presented until ReloadPage (their Done) sets
    // isShowReommendPage_. After that, an empty feed stays as it is.
    if (feed_.all_count == 0 && !isShowReommendPage_) presentRecommendedUsers("feed");
    endListLoad();
}

void FeedMainPageViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    // A reply to a superseded request is ignored here as well.
    if (!listRequest_.take(n)) return;
    uVConnectionDidReceivesError();
    endListLoad(localized("Communication failed."));
}

void FeedMainPageViewController::uVConnectionDidReceivesError() {
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
}

// Hides the overlay and indicator, and stores failedText_ ("" on success). The table is reloaded
// only when it is empty, so the status row shows the new text; a successful reply with records has
// already reloaded.
void FeedMainPageViewController::endListLoad(std::string failure) {
    LoadView_->setHidden(true);
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
    // An empty list says why it stayed empty.
    failedText_ = std::move(failure);
    if (feed_.records.empty()) feed_table_->reloadData();
}

void FeedMainPageViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    hideErrorPanel();
    // feed_.page is unchanged, so the same page is asked for again.
    getDatafromServer();
}

void FeedMainPageViewController::reloadTableViewDataSource() {
    // The table is reloaded right after the restart, so it shows the empty first-page state while
    // page 1 is fetched under the overlay.
    restartList();
    feed_table_->reloadData();
    getDatafromServer();
    LoadView_->setHidden(false);
    reloading_ = true;
}

void FeedMainPageViewController::doneLoadingTableViewData() {
    LoadView_->setHidden(true);
    ListScreen::doneLoadingTableViewData();
}

void FeedMainPageViewController::ReloadPage() {
    // Set first, so an empty feed after the recommended users' Done does not present them again.
    isShowReommendPage_ = true;
    restartList();
    feed_table_->reloadData();
    getDatafromServer();
    LoadView_->setHidden(false);
}

void FeedMainPageViewController::PushPickupUserList(kit::BarButtonItem& /*sender*/) {
    presentRecommendedUsers("feed_button");
}

void FeedMainPageViewController::presentRecommendedUsers(const char* from) {
    // Shown full screen, sliding up, inside its own navigation controller. The screen is passed
    // strongly as its delegate, and `from` tells it which path opened it.
    auto recommend = RecommenUserPageViewController::create();
    recommend->setPageTitle(localized("Recommended user"));
    recommend->setModalPresentationStyle(kit::ModalPresentationStyle::FullScreen);
    recommend->setModalTransitionStyle(kit::ModalTransitionStyle::CoverVertical);
    recommend->setIsFrom(from);
    recommend->setDelegate(strongSelf<RecommendUserDelegate>());
    presentViewController(kit::NavigationController::create(recommend), true);
}

// Rows.

int FeedMainPageViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    return feed_.countRows();
}

std::shared_ptr<kit::TableViewCell> FeedMainPageViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    const int row = indexPath.row;
    const auto record = feed_.at(row);
    // Rows with no record get a status cell (loading, or failedText_ when the list is empty). It
    // shows as loading when a page has arrived or a failure is known. A null result means the row
    // is a record.
    if (auto cell = pagedListStatusCell(feed_.records.empty(), record != nullptr, failedText_,
                                        isLoad_ || !failedText_.empty(), loadIndicator_))
        return cell;
    // Passed strongly; per CommunityRowTarget, the rows keep the screen weakly.
    const auto target = strongSelf<CommunityRowTarget>();
    std::shared_ptr<kit::TableViewCell> cell;
    auto fillTexts = [&](auto& row) {
        row.setIconTitle(record->name().value_or(""));
        row.setDLcount(std::to_string(record->comment_count()));
        row.setLikecount(std::to_string(record->good_count()));
        // A missing name or date is shown from "".
        row.setTime(relativeDateText(record->date().value_or(""), kFeedDatePattern, kFeedDateRules));
    };
    // The record's kind picks the cell class and reuse identifier; anything that is neither an
    // icon nor a wallpaper takes the stamp cell.
    if (auto icon = std::dynamic_pointer_cast<UVIcon>(record)) {
        auto feedCell = tableView.dequeueReusableCell<FeedPageCell>("FeedCell", &FeedPageCell::initWithStyle);
        feedCell->setIcon(icon, imageStore_, target);
        fillTexts(*feedCell);
        cell = feedCell;
    } else if (auto wallpaper = std::dynamic_pointer_cast<UVWallpaper>(record)) {
        auto feedCell =
            tableView.dequeueReusableCell<WP_FeedPageCell>("WP_FeedCell", &WP_FeedPageCell::initWithStyle);
        feedCell->setWallpaper(wallpaper, imageStore_, target);
        fillTexts(*feedCell);
        cell = feedCell;
    } else {
        auto feedCell =
            tableView.dequeueReusableCell<ST_FeedPageCell>("ST_FeedCell", &ST_FeedPageCell::initWithStyle);
        feedCell->setStamp(std::dynamic_pointer_cast<UVStamp>(record), imageStore_, target);
        fillTexts(*feedCell);
        cell = feedCell;
    }
    // Cells are reused, so a cell that held a banner at row 9 may come back for row 12. The holder
    // is therefore always removed before it is placed again.
    removeAdHolder(*cell);
    if (carriesAd(row)) placeAdHolder(*cell, row, rowLook(*record).holderY);
    return cell;
}

double FeedMainPageViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                    kit::IndexPath indexPath) {
    const int row = indexPath.row;
    // Rows outside the records, such as the status row, use the fixed height.
    if (row < 0 || row >= feed_.size()) return kEmptyRowHeight;
    const double height = rowLook(*feed_.records[static_cast<std::size_t>(row)]).height;
    // For example, a wallpaper at row 19 is 135 + 50 = 185 tall.
    return carriesAd(row) ? height + kAdHolderHeight : height;
}

void FeedMainPageViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& /*cell*/,
                                                          kit::IndexPath indexPath) {
    // rowShown decides whether this row should trigger the next page, after kLoadMoreDelay. The
    // capture is weak, so a pending load neither keeps the screen alive nor runs once it is gone.
    listRequest_.rowShown(feed_, indexPath.row, kLoadMoreDelay, [weak = weakSelf<FeedMainPageViewController>()] {
        if (auto self = weak.lock()) self->loadmore();
    });
}
