/*
 * Shows a campaign web page and turns taps on its app links into app screens or a move to the
 * store. loadView builds the web view, a small centred spinner and a full busy cover, and
 * viewDidLoad starts the page load. The web view's delegate calls then decide each navigation and
 * hide the spinner. An app-download link stores its store id, campaign id and store address in
 * _adcrops_dic and asks for confirmation. On Yes the id goes to AdcropsManager, whose answer comes
 * back through DataLoadSuccess or DataLoadFailed; both read _adcrops_dic, so it must be filled
 * before the alert is shown.
 */
#include "home/SpecialViewController.h"

#include <cstdint>

#include "core/AppDelegate.h"
#include "core/ServiceWebPage.h"
#include "core/StoreAddress.h"
#include "core/UVConnection.h"
#include "core/WebAddress.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LocalizedAlert.h"
#include "foundation/Bundle.h"
#include "foundation/RunLoop.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "home/AdcropsManager.h"
#include "home/BannerLink.h"
#include "home/CampaignLoad.h"
#include "home/LinkScreen.h"
#include "home/PromotedAppDownload.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/URLCache.h"

namespace {

// Seconds the page request may wait before the web view reports a failure.
constexpr double kPageTimeout = 30;
// Seconds the busy cover stays up for a confirmed download without a store id, before
// datasetFailed hides it and shows the connection alert.
constexpr double kMissingStoreIDDelay = 2.0;

}  // namespace

// The page and its busy cover fill the area the navigation controller gives the screen, under its
// bar; the small busy view stays centred in it.
void SpecialViewController::loadView() {
    auto root = kit::View::create(kit::Screen::main().applicationFrame());
    setView(root);
    const kit::Rect bounds = root->bounds();
    web_view_ = kit::WebView::create(bounds);
    web_view_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    web_view_->setScalesPageToFit(true);
    web_view_->setDelegate(weakSelf<kit::WebViewDelegate>());
    root->addSubview(web_view_);
    // An 80 × 80 square centred in the bounds: on 320 × 460 its origin is (120, 190); flexible
    // margins keep it centred when the bounds change.
    _ActivityView = ActivityView::create(kit::Rect((bounds.width() - 80) / 2, (bounds.height() - 80) / 2, 80, 80));
    _ActivityView->setAutoresizingMask(kit::AutoresizingFlexibleMargins);
    _ActivityView->setUserInteractionEnabled(false);
    root->addSubview(_ActivityView);
    // Added last, so while shown it lies over the page and the spinner and takes their touches.
    _LoadView = MainActivityView::create(bounds);
    _LoadView->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(_LoadView);
}

void SpecialViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(kit::Bundle::main().localizedString("Special page"));
    // The cover waits for a store look-up; only the spinner shows for the first page load.
    _LoadView->setHidden(true);
    _ActivityView->setHidden(false);
    // Drops any dictionary set before the view loaded; followLink refills it for each download
    // link.
    _adcrops_dic = kit::Dict{};
    viewDidLoad_new_thread();
}

void SpecialViewController::viewDidLoad_new_thread() {
    // Clearing the shared cache and ignoring local data together make each view load fetch the
    // page from the network.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    kit::URLRequest request;
    // An address that doesn't parse becomes an empty URL instead of stopping here; if no load
    // starts, the next lines hide the spinner.
    request.url = kit::URL::parse(url_).value_or(kit::URL{});
    request.cachePolicy = kit::CachePolicy::ReloadIgnoringLocalCacheData;
    request.timeoutInterval = kPageTimeout;
    web_view_->loadRequest(request);
    if (!web_view_->isLoading()) hidePageSpinner();  // refused: no load will end it
}

void SpecialViewController::viewWillAppear(bool animated) {
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    UVBaseViewController::viewWillAppear(animated);
}

void SpecialViewController::viewDidUnload() {
    if (web_view_) {
        // The delegate is cleared before stopping, so the stopped load reports nothing back to a
        // controller whose views are being released.
        web_view_->setDelegate({});
        if (web_view_->isLoading()) web_view_->stopLoading();
    }
    web_view_.reset();
    _LoadView.reset();
    _ActivityView.reset();
    UVBaseViewController::viewDidUnload();
}

// A finished load also hides the busy cover; a failed one hides only the spinner, so a look-up's
// cover stays until its answer arrives.
void SpecialViewController::webViewDidFinishLoad(kit::WebView& /*webView*/) { hideBusyViews(); }
void SpecialViewController::webViewDidFailLoadWithError(kit::WebView& /*webView*/, const kit::Error& /*error*/) {
    hidePageSpinner();
}

// Only the page's own indicator: the look-up's busy cover ends with the look-up.
void SpecialViewController::hidePageSpinner() {
    if (_ActivityView) _ActivityView->setHidden(true);
}

void SpecialViewController::hideBusyViews() {
    if (_LoadView) _LoadView->setHidden(true);
    hidePageSpinner();
}

bool SpecialViewController::webViewShouldStartLoadWithRequest(kit::WebView& /*webView*/,
                                                              const kit::URLRequest& request,
                                                              kit::WebViewNavigationType /*type*/) {
    const kit::URL& url = request.url;
    switch (campaignLoad(url)) {
        case CampaignLoad::AppLink:
            if (showsServicePage()) followLink(url);
            return false;
        case CampaignLoad::InPlace: return true;
        case CampaignLoad::Browser: openWebAddress(url); return false;
        // Refused falls through to the final false, so the web view loads nothing for it.
        case CampaignLoad::Refused: break;
    }
    return false;
}

// Whether the page on screen came from the service's web host.
bool SpecialViewController::showsServicePage() const {
    // Reads the web view's current request, so during a link tap this is the page already shown,
    // not the address being asked for.
    return isServiceWebPage(web_view_->request().url);
}

void SpecialViewController::followLink(const kit::URL& link) {
    const BannerLink parsed = BannerLink::read(link);
    const LinkRoute route = parsed.routeFor(LinkPlace::CampaignPage);
    if (route.action == LinkAction::AppDownload) {
        // The values are copied here because the alert answer and the look-up answer arrive later
        // and read them from this dictionary.
        _adcrops_dic = kit::Dict{{"store_id", parsed.store_id},
                                 {"campaign_id", parsed.campaign_id},
                                 {"store_url", parsed.store_url}};
        showStoreConfirmation(weakSelf<kit::AlertViewDelegate>());
        return;
    }
    auto screen = makeLinkScreen(route, parsed.id, LinkPlace::CampaignPage);
    auto navigation = navigationController();
    // With no screen for the route, or no navigation controller, the tap does nothing.
    if (screen && navigation) navigation->pushViewController(std::move(screen), true);
}

void SpecialViewController::alertViewClickedButtonAtIndex(kit::AlertView& /*alert*/, int buttonIndex) {
    // Any other button leaves the stored values in place and shows nothing.
    if (buttonIndex != kStoreConfirmationYes) return;
    _LoadView->setHidden(false);
    // asString gives null when store_id is missing or not a string; that case and an empty id both
    // take the delayed failure below.
    const std::string* storeID = _adcrops_dic["store_id"].asString();
    if (storeID && !storeID->empty()) {
        auto manager = AdcropsManager::sharedManager();
        manager->checkAdcropsList(*storeID);
        // The manager's answer reaches this controller through DataLoadSuccess or DataLoadFailed;
        // it holds only a weak reference.
        manager->setMainView(weakSelf<AdcropsAnswerTarget>());
        return;
    }
    // The weak capture means nothing is shown if the page is gone when the delay ends.
    kit::performAfterDelay(kMissingStoreIDDelay, [weak = weakSelf<SpecialViewController>()] {
        if (auto page = weak.lock()) page->datasetFailed();
    });
}

void SpecialViewController::datasetFailed() {
    hideBusyViews();
    showConnectionFailedAlert("");
}

void SpecialViewController::DataLoadSuccess(const std::string& link) {
    hideBusyViews();
    // An empty link means the ad network has no entry, so the stored store address opens instead,
    // or "" when the dictionary has none.
    if (link.empty()) {
        const std::string storeURL = _adcrops_dic["store_url"].stringValue();
        openStoreAddress(storeURL);
        return;
    }
    // Logged out, the found link opens unchanged; logged in, trackingLink adds the user id and the
    // stored campaign id.
    if (!kit::UserDefaults::standard().boolForKey("Login_Status")) {
        openStoreAddress(link);
        return;
    }
    openStoreAddress(trackingLink(link, UVConnection::instance().getUserID(), _adcrops_dic["campaign_id"].stringValue()));
}

// A failed look-up only hides the busy views and shows no alert.
void SpecialViewController::DataLoadFailed() { hideBusyViews(); }
