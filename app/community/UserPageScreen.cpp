// The user pages' life: set-up, appearance and leaving, the page load and its reply, the error
// panel, pull to refresh, the guide and the ads.
#include "community/UserPageScreen.h"

#include "core/AdWebPage.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/LocaleHelpers.h"
#include "core/ReplyFields.h"
#include "core/ReplyMessage.h"
#include "core/ReplyRows.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "services/Analytics.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Screen.h"
#include "ui/WebView.h"

namespace {

// The reply keys of the page's user, in the order they are read.
constexpr std::string_view kUserKeys[] = {"is_follow", "name",    "gender_status", "country",    "description",
                                          "url",       "image",   "follow_num",    "follower_num", "homeimages",
                                          "is_block",  "icon_count", "wp_count",   "st_count",   "good_num"};

// The reply keys of the three posted lists by kind index: 0 "icons", 1 "wps", 2 "sts". lists_,
// ids_, the counts in titleItemSections and the item section titles all use this order.
constexpr const char* kItemKeys[] = {"icons", "wps", "sts"};

// The region is read afresh on each call, not stored.
bool inJapan() { return getLocaleRegion() == kRegionJapan; }

}  // namespace

// Each existing ad web view is detached from this screen and stopped before the screen goes, so
// its delegate calls no longer reach it.
UserPageScreen::~UserPageScreen() {
    for (const auto& page : {AdWebView_, footerAdWebView_}) {
        if (!page) continue;
        page->setDelegate({});
        if (page->isLoading()) page->stopLoading();
    }
}

// Builds the table, then the activity overlay above it, then the guide above both; the order of
// addSubview sets this stacking.
void UserPageScreen::loadView() {
    auto root = kit::View::create(kit::Screen::main().applicationFrame());
    root->setBackgroundColor(kit::Color::white());
    setView(root);
    const kit::Rect bounds = root->bounds();

    user_table_ = kit::TableView::create(bounds);
    user_table_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    user_table_->setDataSource(weakSelf<kit::TableViewDataSource>());
    user_table_->setDelegate(weakSelf<kit::TableViewDelegate>());
    root->addSubview(user_table_);

    activityView_ = MainActivityView::create(bounds);
    activityView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(activityView_);
    // The guide's close button calls pushNavigationCloseButton, which closes the guide.
    root->addSubview(guide_.make(bounds, kind_.guideKey, localized(kind_.guideText), strongSelf<UserPageScreen>(),
                                 &UserPageScreen::pushNavigationCloseButton));
}

void UserPageScreen::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // makeAds needs the user_table_ built in loadView, because in Japan it sets the table footer.
    makeAds();
    // Set after makeAds, so restartLoadAdView does nothing before the ads exist.
    initialized_ = true;
    imageStore_ = ImageStore::initWithDelegate();
    for (int kind = 0; kind < 3; ++kind) {
        // Each kind gets its own empty lists here, so getDataToServer can clear them without null
        // checks.
        lists_[kind] = std::make_shared<std::vector<kit::Value>>();
        ids_[kind] = std::make_shared<std::vector<kit::Value>>();
    }
    activityView_->setHidden(true);
    // Six section titles: index 2 is the captures section, and indexes 3 to 5 hold the item kinds,
    // filled by titleItemSections.
    table_items_ = {"", "", localized("Home screen capture"), "", "", ""};
    titleItemSections();
    if (!refreshProfileView_) {
        const double h = user_table_->bounds().height();
        // The header sits one table height above the content and appears only when the table is
        // pulled down.
        refreshProfileView_ = kit::PullToRefreshHeader::create(kit::Rect(0, -h, view()->frame().width(), h));
        refreshProfileView_->setDelegate(weakSelf<kit::PullToRefreshHeaderDelegate>());
        user_table_->addSubview(refreshProfileView_);
        refreshProfileView_->refreshLastUpdatedDate();
    }
}

void UserPageScreen::viewWillAppear(bool animated) {
    away_ = false;
    restartLoadAdView();
    willAppear();
    // A reload deferred while the page was away runs once here; exchange clears the flag in the
    // same step.
    if (std::exchange(reloadOnReturn_, false)) getDataToServer();
    deselectCenterButton();
    if (auto app = AppDelegate::shared()) app->setMainView(strongSelf<UserPageScreen>());
    UVBaseViewController::viewWillAppear(animated);
}

void UserPageScreen::viewDidAppear(bool animated) {
    kit::Analytics::tagScreen(kind_.screenTag);
    UVBaseViewController::viewDidAppear(animated);
}

void UserPageScreen::viewWillDisappear(bool animated) {
    stopLoadAdView();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // When leave() returns true, the page load is asked again on the next appearance.
    if (pageRequest_.leave()) reloadOnReturn_ = true;
    // The page's error panel goes with it; a failed page load is asked again on return.
    if (panelShown_) {
        hideErrorPanel();
        if (nowSendAPI_ == Request::Page) reloadOnReturn_ = true;
    }
    away_ = true;
    // Image downloads in progress are stopped while the page is away.
    imageStore_->cancelAllConnections();
    activityView_->setHidden(true);
    UVBaseViewController::viewWillDisappear(animated);
}

void UserPageScreen::didReceiveMemoryWarning() {
    // Only the stored images are dropped; the store itself stays in place.
    if (imageStore_) imageStore_->clearAllImages();
    UVBaseViewController::didReceiveMemoryWarning();
}

// The page load and its reply.

void UserPageScreen::titleItemSections() {
    // Example: with icon_count 12, the icon section reads its localized title followed by "(12)".
    // Before a user has arrived, only the title shows.
    for (std::size_t kind = 0; kind < 3; ++kind) {
        std::string title = localized(kind_.itemTitles[kind]);
        if (user_) {
            const std::int64_t counts[] = {user_->icon_count(), user_->wp_count(), user_->st_count()};
            title.append("(").append(std::to_string(counts[kind])).append(")");
        }
        table_items_[3 + kind] = std::move(title);
    }
}

void UserPageScreen::getDataToServer() {
    // The lists are emptied before the request is sent, so the item rows show nothing until the
    // reply arrives.
    for (int kind = 0; kind < 3; ++kind) {
        lists_[kind]->clear();
        ids_[kind]->clear();
    }
    // Records the page load as the last request, which the reload button and viewWillDisappear
    // check.
    nowSendAPI_ = Request::Page;
    activityView_->setHidden(false);
    // pageRequest_ holds the request so that replies and failures for any other request can be
    // recognized and ignored.
    pageRequest_.set(UVConnection::instance().sendRequest<UserPageScreen>(
        AppSettings::shared().apiURL("/user/detail"), pageLoadParams(), strongSelf<UserPageScreen>(),
        &UserPageScreen::pageDidReceive, "uVConnectionDidReceivesData", &UserPageScreen::pageDidFail,
        "uVConnectionDidReceivesError"));
}

// Reloads at once while the page is shown; otherwise the reload waits for the next appearance.
void UserPageScreen::reloadAfterAction() {
    if (away_)
        reloadOnReturn_ = true;
    else
        getDataToServer();
}

void UserPageScreen::pageDidReceive(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (!pageRequest_.answers(n)) return;
    pageRequest_.forget();
    // The first callback shows the connection panel and the second shows the service message; a
    // null result ends the handling here.
    const kit::Dict* reply = successfulReply(
        analyzed, [this] { showErrorPanel(ErrorPanelMode::ConnectionFailed, ""); },
        [this](const std::string& message) { showErrorPanel(ErrorPanelMode::ServiceMessage, message); });
    if (!reply) return;
    const kit::Value& result = (*reply)["result"];
    // Only token_status 1 counts as logged in.
    isLogin_ = (*reply)["token_status"].integerValue() == 1;
    pageReplied(*reply, result);
    user_ = UVUser::fromReply(result, kUserKeys);
    // A missing image becomes "", so the header shows noimage_icon.png instead of hiding the icon
    // (see fillProfileHeader).
    if (!user_->image()) user_->setImage("");
    if (!user_->gender_name()) user_->setGender_name("");
    if (user_->user_name()) setTitle(*user_->user_name());
    readItems(result);
    // titleItemSections needs the new user_ for its counts, and reloadData comes after both the
    // titles and the lists are ready.
    titleItemSections();
    activityView_->fadeOut();
    isDataset_ = true;
    user_table_->reloadData();
    pageShown();
}

// A null or missing list adds nothing.
void UserPageScreen::readItems(const kit::Value& result) {
    for (int kind = 0; kind < 3; ++kind)
        for (kit::Value& entry : rowEntries(result[kItemKeys[kind]])) {
            ids_[kind]->push_back(entry["id"]);
            lists_[kind]->push_back(std::move(entry));
        }
}

void UserPageScreen::pageDidFail(const kit::Notification& n) {
    // A failure that does not answer the current page request is ignored, just like such a reply.
    if (!pageRequest_.answers(n)) return;
    pageRequest_.forget();
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
}

void UserPageScreen::showErrorPanel(ErrorPanelMode mode, const std::string& message) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(false, mode, strongSelf<ErrorAlertHost>(), message);
    // viewWillDisappear reads this flag to hide the panel and decide whether to reload on return.
    panelShown_ = true;
    activityView_->fadeOut();
}

void UserPageScreen::hideErrorPanel() {
    panelShown_ = false;
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
}

void UserPageScreen::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) {
    hideErrorPanel();
    // Closing the panel also closes the pull header at once instead of waiting out its delay.
    refreshEnd_.endNow();
}

void UserPageScreen::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    hideErrorPanel();
    // Reload repeats the last request: the page load directly, any other request through resend,
    // and nothing for None.
    if (nowSendAPI_ == Request::Page)
        getDataToServer();
    else if (nowSendAPI_ != Request::None)
        resend(nowSendAPI_);
}

// Pull to refresh: the header closes after its delay, whether the reply has come or not, or when
// the error panel is closed.

void UserPageScreen::pullToRefreshDidTriggerRefresh(kit::PullToRefreshHeader& /*header*/) {
    getDataToServer();
    Profilereloading_ = true;
    // The header closes after kRefreshCloseDelay through a weak reference, so a screen destroyed
    // in the meantime is not touched.
    refreshEnd_.schedule(kRefreshCloseDelay, [weak = weakSelf<UserPageScreen>()] {
        auto self = weak.lock();
        if (!self) return;
        self->Profilereloading_ = false;
        self->refreshProfileView_->refreshScrollViewDataSourceDidFinishedLoading(*self->user_table_);
    });
}

bool UserPageScreen::pullToRefreshDataSourceIsLoading(kit::PullToRefreshHeader& /*header*/) {
    return Profilereloading_;
}

std::optional<kit::Date> UserPageScreen::pullToRefreshDataSourceLastUpdated(kit::PullToRefreshHeader& /*header*/) {
    // The last-updated date is always the current time, whenever the last load actually happened.
    return kit::Date::now();
}

void UserPageScreen::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (refreshProfileView_) refreshProfileView_->refreshScrollViewDidScroll(scrollView);
}

void UserPageScreen::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool /*decelerate*/) {
    if (refreshProfileView_) refreshProfileView_->refreshScrollViewDidEndDragging(scrollView);
}

void UserPageScreen::pushNavigationCloseButton(kit::Button& /*sender*/) { guide_.close(); }

// The first-visit guide shows on an appearance while unread.
void UserPageScreen::showGuideIfUnread() { guide_.showIfUnread(); }

// Ads by region.

void UserPageScreen::makeAds() {
    // The holder is 320 wide in both regions; its height comes from AbroadAdBanner, even though
    // the Japan web ad inside it is 50 high.
    cellAdView_ = kit::View::create(kit::Rect(0, 0, 320, AbroadAdBanner::kHolderHeight));
    // Outside Japan only the banner is made, so the web views and indicators stay null.
    if (!inJapan()) {
        banner_.makeAtLoad(*this, *cellAdView_);
        return;
    }
    cellAdView_->setBackgroundColor(kit::Color::black());
    AdWebView_ = kit::WebView::create(kit::Rect(0, 0, 320, 50));
    AdWebView_->setDelegate(weakSelf<kit::WebViewDelegate>());
    loadServiceAdPage(*AdWebView_, "mypage.html", kAdPageTimeout);
    cellAdView_->addSubview(AdWebView_);
    footerAdWebView_ = kit::WebView::create(kit::Rect(0, 0, 320, 100));
    footerAdWebView_->setDelegate(weakSelf<kit::WebViewDelegate>());
    loadServiceAdPage(*footerAdWebView_, "mypage_footer.html", kAdPageTimeout);
    headerAdIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    footerAdIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    cellAdView_->addSubview(headerAdIndicator_);
    footerAdWebView_->addSubview(footerAdIndicator_);
    // Each indicator is centered in its holder, for example at (160, 50) in the 320 x 100 footer.
    for (const auto& [indicator, holder] : {std::pair{headerAdIndicator_, cellAdView_.get()},
                                            std::pair{footerAdIndicator_, static_cast<kit::View*>(footerAdWebView_.get())}}) {
        indicator->startAnimating();
        indicator->setCenter({holder->frame().width() / 2, holder->frame().height() / 2});
    }
    user_table_->setTableFooterView(footerAdWebView_);
}

void UserPageScreen::stopLoadAdView() {
    if (!inJapan()) {
        banner_.stop(*this);
        return;
    }
    for (const auto& page : {AdWebView_, footerAdWebView_}) {
        if (!page) continue;
        page->stopLoading();
        // Loading an empty string blanks the ad until restartLoadAdView loads its page again.
        page->loadHTMLString("");
    }
}

void UserPageScreen::restartLoadAdView() {
    // Until viewDidLoad has made the ads there is nothing to restart.
    if (!initialized_) return;
    if (!inJapan()) {
        banner_.restart(*this, *cellAdView_);
        return;
    }
    loadServiceAdPage(*AdWebView_, "mypage.html", kAdPageTimeout);
    loadServiceAdPage(*footerAdWebView_, "mypage_footer.html", kAdPageTimeout);
    for (const auto& indicator : {headerAdIndicator_, footerAdIndicator_}) {
        indicator->setHidden(false);
        indicator->startAnimating();
    }
}

bool UserPageScreen::webViewShouldStartLoadWithRequest(kit::WebView& /*webView*/, const kit::URLRequest& request,
                                                       kit::WebViewNavigationType type) {
    return adWebViewShouldStartLoad(request, type);
}

void UserPageScreen::webViewDidFinishLoad(kit::WebView& webView) {
    // Only the two ad views have indicators; a load finishing in any other web view is ignored.
    const auto& indicator = &webView == AdWebView_.get()          ? headerAdIndicator_
                            : &webView == footerAdWebView_.get()  ? footerAdIndicator_
                                                                  : nullptr;
    if (!indicator) return;
    indicator->stopAnimating();
    indicator->setHidden(true);
}
