// The home screen's life, its page loads and their answers, the News badge, page switches,
// pull-to-refresh and the not-connected view.
#include "home/FirstViewController.h"

#include <utility>

#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/NewsBadge.h"
#include "core/ReplyCache.h"
#include "core/ReplyMessage.h"
#include "core/TavelinAPIManager.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/UserDefaults.h"
#include "home/FirstViewControllerPages.h"
#include "home/TopSearchCell.h"
#include "services/Analytics.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/FirstResponder.h"
#include "ui/NavigationController.h"
#include "ui/Toolbar.h"

namespace {

// The count passed to each page's contents API.
constexpr int kContentsLimit = 10;
// Seconds after a pull before the refresh header is told loading finished, whether or not the
// answer has arrived.
constexpr double kRefreshDoneDelay = 0.5;

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// The promoted apps the icons record read from its reply: an entry it could not read is no app.
std::size_t promotedAppCount(const TVLTopData& icons) {
    // A null contents list counts as zero apps.
    const auto& apps = icons.CPIData()->contents();
    return apps ? apps->size() : 0;
}

// Removed one by one in viewWillDisappear, before the blanket removal of every observation.
const char* const kRequestNames[] = {"TopIconContentsDidReceivesData", "TopIconContentsDidReceivesError",
                                     "NewsCountDidReceive",            "NewsCountDidReceivesError",
                                     "WallpaperDataDidReceive",        "WallpaperDataDidReceivesError",
                                     "StampDataDidReceive",            "StampDataDidReceivesError"};

}  // namespace

// Replaced by "Top" once the view loads.
FirstViewController::FirstViewController() { setTitle(localized("First")); }

FirstViewController::~FirstViewController() {
    // Clears each web view's delegate and stops any load in progress, so no web view calls back
    // into the controller being destroyed.
    for (const auto& webView : {AdWebView_, AdWebView_Center_, AdWebView_Footer_}) {
        if (!webView) continue;
        webView->setDelegate({});
        if (webView->isLoading()) webView->stopLoading();
    }
}

void FirstViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // The records come first: the table may ask for its rows from the first offset change on.
    casheImageStore_ = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    searchCell_ = TopSearchCell::create();
    tvlTopData_ = std::make_shared<TVLTopData>();
    tvlWallpaperTopData_ = std::make_shared<TVLTopWPData>();
    tvlStampTopData_ = std::make_shared<TVLTopSTData>();
    setFirstData();
    topTableView_->setContentOffset({0, 0}, true);

    buildAdFrames();
    const kit::Rect menu = menuView_->frame();
    // The menu grows by 49 before it becomes the table header, so the table lays out the taller
    // header.
    menuView_->setFrame(kit::Rect(menu.x(), menu.y(), menu.width(), menu.height() + 49));
    initialized_ = true;
    topTableView_->setTableHeaderView(menuView_);

    setTitle(localized("Top"));

    LoadView_->setHidden(true);
    mainActivityView_->setHidden(true);

    if (!refreshHeaderView_) {
        const double h = topTableView_->bounds().height();
        // Sits one table height above the content at y -h, so it shows only when the table is
        // pulled down past its top.
        refreshHeaderView_ = kit::PullToRefreshHeader::create(kit::Rect(0, -h, view()->frame().width(), h));
        refreshHeaderView_->setDelegate(weakSelf<kit::PullToRefreshHeaderDelegate>());
        topTableView_->addSubview(refreshHeaderView_);
        refreshHeaderView_->refreshLastUpdatedDate();
    }

    // The icon page is selected before any load. Offline, nothing loads here; the not-connected
    // view shown in viewWillAppear offers the reload.
    selectPageButton(kIconPage);
    segMenuCheck_ = kIconPage;
    if (isConnected()) getDataFromServer();
}

void FirstViewController::viewWillAppear(bool animated) {
    // Hidden first, then shown again only when offline.
    NotConnectView_->setHidden(true);
    auto& center = kit::NotificationCenter::defaultCenter();
    auto self = strongSelf<FirstViewController>();
    // Added on every appearance and removed in viewWillDisappear, so each addition has its
    // removal.
    center.addObserver(self, &FirstViewController::keyboardWasShown, kit::kKeyboardWillShowNotification);
    center.addObserver(self, &FirstViewController::keyboardWillBeHidden, kit::kKeyboardWillHideNotification);

    auto app = AppDelegate::shared();
    const bool connected = isConnected();
    if (!connected) NotConnectView_->setHidden(false);
    if (app) {
        app->NotConnectTabMenu(connected);
        if (auto button = app->tabBarController()->centerButton()) button->setSelected(false);
        app->setMainView(self);
    }

    // Read before the guide shows. A missing flag is written back as an explicit false.
    const bool loggedIn = defaults().boolForKey("Login_Status");
    guide_.showIfUnread();
    isLogin_ = loggedIn;
    if (!loggedIn) {
        defaults().setBool(false, "Login_Status");
        defaults().synchronize();
    }
    // The login toolbar is hidden exactly when logged in.
    if (app) app->loginToolbar()->setHidden(loggedIn);

    if (auto selected = topTableView_->indexPathForSelectedRow()) topTableView_->deselectRowAtIndexPath(*selected, true);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
    restartLoadAdView();
    // Retries once a load that was cut off by the last disappearance; exchange clears it so it is
    // not retried again.
    if (const auto dropped = std::exchange(pageDropped_, std::nullopt)) loadPage(*dropped);
    UVBaseViewController::viewWillAppear(animated);
}

void FirstViewController::viewDidAppear(bool animated) {
    kit::Analytics::tagScreen("TOP");
    topTableView_->flashScrollIndicators();
    topTableView_->reloadData();
    UVBaseViewController::viewDidAppear(animated);
}

void FirstViewController::viewWillDisappear(bool animated) {
    stopLoadAdView();
    // Pending image downloads are cancelled while the screen is away.
    casheImageStore_->cancelAllConnections();
    auto& center = kit::NotificationCenter::defaultCenter();
    for (const char* name : kRequestNames) center.removeObserver(this, name);
    center.removeObserver(this);
    // A load still unanswered moves into pageDropped_ for the next appearance. A load already
    // answered has reset pageAsked_, so nothing is retried.
    pageDropped_ = std::exchange(pageAsked_, std::nullopt);
    UVBaseViewController::viewWillDisappear(animated);
}

void FirstViewController::didReceiveMemoryWarning() {
    if (casheImageStore_) casheImageStore_->clearAllImages();
    UVBaseViewController::didReceiveMemoryWarning();
}

// Loading.

const FirstViewController::PageSpec& FirstViewController::spec(int page) {
    // Indexed by the page constants themselves, so kWallpaperPage and kStampPage must equal their
    // entries' positions. Any other number, such as 7, falls back to the icon entry.
    static const PageSpec pages[] = {
        {"/top/contents", "Search icons", "icontop_header2.html", "top_footer.html"},
        {"/wp_top/contents", "Wallpaper search", "walltop_header.html", "wall_stamp_footer.html"},
        {"/st_top/contents", "Stamp Search", "stamptop_header.html", "wall_stamp_footer.html"},
    };
    return pages[page == kWallpaperPage || page == kStampPage ? page : kIconPage];
}

TVLTopPageData& FirstViewController::pageRecord(int page) const {
    // Same fallback as spec: an unknown page number uses the icon record.
    if (page == kWallpaperPage) return *tvlWallpaperTopData_;
    if (page == kStampPage) return *tvlStampTopData_;
    return *tvlTopData_;
}

std::string FirstViewController::getCacheFileName(const std::string& address) {
    // Address "A" with region 3 gives "A?locale_id=3". loadPage reads and pageDidReceive stores
    // under this same name, so cached replies are per region.
    return address + "?locale_id=" + std::to_string(getLocaleRegion());
}

bool FirstViewController::isConnected() const { return TavelinAPIManager::sharedManager().isConnected(); }

void FirstViewController::getDataFromServer() { loadPage(kIconPage); }
void FirstViewController::getWallpaperDataFromServer() { loadPage(kWallpaperPage); }
void FirstViewController::getStampDataFromServer() { loadPage(kStampPage); }

void FirstViewController::loadPage(int page) {
    activityView_->setHidden(false);
    pageAsked_ = page;  // a fresh cache answers inside the call
    auto self = strongSelf<FirstViewController>();
    const std::string cacheName = getCacheFileName(AppSettings::shared().apiURL(spec(page).path));
    auto& manager = TavelinAPIManager::sharedManager();
    switch (page) {
        // self is the receiver. The answer comes back through the cache callbacks or the
        // notification handlers below.
        case kIconPage: manager.topContentsAPI(self, kContentsLimit, cacheName); break;
        case kWallpaperPage: manager.topWallpaperContentsAPI(self, kContentsLimit, cacheName); break;
        // Covers the stamp page and any other number.
        default: manager.topStampContentsAPI(self, kContentsLimit, cacheName); break;
    }
}

void FirstViewController::cacheLoadSucess(const kit::Dict& reply) { pageFromCache(kIconPage, reply); }
void FirstViewController::wallpaperCacheLoadSucess(const kit::Dict& reply) { pageFromCache(kWallpaperPage, reply); }
void FirstViewController::stampCacheLoadSucess(const kit::Dict& reply) { pageFromCache(kStampPage, reply); }

void FirstViewController::pageFromCache(int page, const kit::Dict& reply) {
    // A cached answer ends the ask, so viewWillDisappear finds nothing to retry.
    pageAsked_.reset();
    isDataset_[page] = true;
    pageRecord(page).setData(reply);
    // An icon reply with no readable promoted apps sets isNotShowCPI_ to 1. Nothing here sets it
    // back.
    if (page == kIconPage && promotedAppCount(*tvlTopData_) == 0) isNotShowCPI_ = 1;
    topTableView_->reloadData();
    activityView_->fadeOut();
    LoadView_->setHidden(true);
}

void FirstViewController::uVConnectionDidReceive(const kit::Notification& n) { pageDidReceive(kIconPage, n); }
void FirstViewController::WallpaperDataDidReceive(const kit::Notification& n) { pageDidReceive(kWallpaperPage, n); }
void FirstViewController::StampDataDidReceive(const kit::Notification& n) { pageDidReceive(kStampPage, n); }

void FirstViewController::pageDidReceive(int page, const kit::Notification& n) {
    pageAsked_.reset();
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // A failed analysis takes the same path as a connection failure and marks the page as having
    // no data.
    if (analyzed.isError()) {
        isDataset_[page] = false;
        uVConnectionDidReceivesError();
        return;
    }
    const kit::Dict* reply = analyzed.asDict();
    // A reply that is neither an error nor a dictionary leaves every view and flag as it is.
    if (!reply) return;
    // Status must be exactly 1. Otherwise the reply's message shows in the service panel and the
    // page record keeps its previous data.
    if ((*reply)["status"].integerValue() != 1) {
        isDataset_[page] = false;
        if (auto app = AppDelegate::shared())
            app->errorAlertViewHidden(false, ErrorPanelMode::ServiceMessage, strongSelf<ErrorAlertHost>(),
                                      replyMessageText(*reply));
        activityView_->fadeOut();
        return;
    }
    isDataset_[page] = true;
    // Only good replies are cached, under the name loadPage reads on the next load.
    ReplyCache::store(getCacheFileName(AppSettings::shared().apiURL(spec(page).path)), *reply);
    pageRecord(page).setData(*reply);
    if (page == kIconPage && promotedAppCount(*tvlTopData_) == 0) isNotShowCPI_ = 1;
    // The help button hides when close_mode is 1 and shows for any other value.
    helpButton_->setHidden((*reply)["close_mode"].integerValue() == 1);
    takeLoginState(*reply);
    // Only icon-page replies are checked for a new version.
    if (page == kIconPage) checkNewVersion(*reply);
    topTableView_->reloadData();
    activityView_->fadeOut();
    LoadView_->setHidden(true);
}

void FirstViewController::takeLoginState(const kit::Dict& reply) {
    auto app = AppDelegate::shared();
    // token_status 1 means logged in. The stored flag is what viewWillAppear reads next time, and
    // a login also fetches the News count.
    isLogin_ = reply["token_status"].integerValue() == 1;
    defaults().setBool(isLogin_, "Login_Status");
    defaults().synchronize();
    if (app) app->loginToolbar()->setHidden(isLogin_);
    if (isLogin_) getNewsCount();
}

void FirstViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) { uVConnectionDidReceivesError(); }

void FirstViewController::uVConnectionDidReceivesError() {
    pageAsked_.reset();
    // The connection panel shows with no message, and all three loading indicators are hidden.
    if (auto app = AppDelegate::shared())
        app->errorAlertViewHidden(false, ErrorPanelMode::ConnectionFailed, strongSelf<ErrorAlertHost>(), "");
    activityView_->setHidden(true);
    LoadView_->setHidden(true);
    mainActivityView_->setHidden(true);
}

void FirstViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
    LoadView_->setHidden(false);
    // Retries the page currently selected, not necessarily the one that failed.
    loadPage(segMenuCheck_);
}

void FirstViewController::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
    // Ends pull-to-refresh at once instead of waiting for the scheduled delay.
    refreshEnd_.endNow();
}

// The News badge.

void FirstViewController::getNewsCount() { sendNewsCountRequest(strongSelf<FirstViewController>()); }

void FirstViewController::NewsCountDidReceive(const kit::Notification& n) { showNewsCount(n, tabBarController()); }

// A failed count is ignored and the badge stays as it was.
void FirstViewController::NewsCountDidFailReceive(const kit::Notification& /*n*/) {}

// Page switches and pull-to-refresh.

void FirstViewController::pushIconMenu(kit::Button& /*sender*/) { switchToPage(kIconPage); }
void FirstViewController::pushWPMenu(kit::Button& /*sender*/) { switchToPage(kWallpaperPage); }
void FirstViewController::pushSTMenu(kit::Button& /*sender*/) { switchToPage(kStampPage); }

void FirstViewController::switchToPage(int page) {
    // Tapping the page already shown does nothing, so it starts no duplicate load.
    if (segMenuCheck_ == page) return;
    segMenuCheck_ = page;
    // The icon page redraws at once from its existing record; the other pages redraw when their
    // answer arrives.
    if (page == kIconPage) topTableView_->reloadData();
    LoadView_->setHidden(false);
    loadPage(page);
    selectPageButton(page);
    topTableView_->setContentOffset({0, 0}, false);
    pointAdsAtPage(page);
}

void FirstViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (refreshHeaderView_) refreshHeaderView_->refreshScrollViewDidScroll(scrollView);
}

void FirstViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool /*willDecelerate*/) {
    if (refreshHeaderView_) refreshHeaderView_->refreshScrollViewDidEndDragging(scrollView);
}

void FirstViewController::pullToRefreshDidTriggerRefresh(kit::PullToRefreshHeader& /*header*/) {
    reloadTableViewDataSource();
    // Holds the controller weakly, so a pending end does not keep a closed screen alive.
    refreshEnd_.schedule(kRefreshDoneDelay, [weak = weakSelf<FirstViewController>()] {
        if (auto self = weak.lock()) self->doneLoadingTableViewData();
    });
}

bool FirstViewController::pullToRefreshDataSourceIsLoading(kit::PullToRefreshHeader& /*header*/) { return reloading_; }

std::optional<kit::Date> FirstViewController::pullToRefreshDataSourceLastUpdated(kit::PullToRefreshHeader& /*header*/) {
    // Reports the current time as the last update on every call.
    return kit::Date::now();
}

void FirstViewController::reloadTableViewDataSource() {
    // Reloads the selected page, and also the News badge when logged in.
    loadPage(segMenuCheck_);
    if (isLogin_) getNewsCount();
}

void FirstViewController::doneLoadingTableViewData() {
    reloading_ = false;
    if (refreshHeaderView_) refreshHeaderView_->refreshScrollViewDataSourceDidFinishedLoading(*topTableView_);
}

// Not connected, and the first-visit hint.

void FirstViewController::pushReloadButton(kit::Button& /*sender*/) {
    activityView_->setHidden(false);
    // Offline, the spinner is hidden again and an alert explains; nothing loads.
    if (!isConnected()) {
        activityView_->setHidden(true);
        kit::AlertView::create(localized("Error"), localized("Please check the connecting condition."), {},
                               localized("OK"))
            ->show();
        activityView_->fadeOut();
        return;
    }
    NotConnectView_->setHidden(true);
    // Loads the icon page whatever page was selected.
    getDataFromServer();
    auto app = AppDelegate::shared();
    if (!app) return;
    if (isLogin_) {
        app->dispLoginMenu(false);
        app->NotConnectTabMenu(true);
    } else {
        app->dispLoginMenu(true);
    }
    // Returns to the first tab after a successful reconnect.
    app->tabBarController()->setSelectedIndex(0);
}

void FirstViewController::pushNavigationCloseButton(kit::Button& /*sender*/) {
    guide_.close();
    topTableView_->setContentOffset({0, 0}, true);
}

void FirstViewController::setEditing(bool editing, bool animated) {
    UVBaseViewController::setEditing(editing, animated);
    // The table may not exist yet if the view has not loaded.
    if (topTableView_) topTableView_->setEditing(editing, animated);
}
