/*
 * Shows the app-search web page and turns its application links into navigation. loadView builds
 * the web view, the history toolbar under it and two overlays. viewDidLoad clears the URL cache
 * and posts the search. Every navigation passes webViewShouldStartLoadWithRequest: web addresses
 * load and are remembered in document_; application links go to followLink only while document_ is
 * a service page; everything else is refused. Both load outcomes call endBusy. The toolbar buttons
 * move through the web view's history or reload it.
 */
#include "shortcut/LinkIconAppSearchViewController.h"

#include "core/AppLink.h"
#include "core/Localized.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ReplyFields.h"
#include "core/ServiceWebPage.h"
#include "core/UVUtility.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "shortcut/LinkIconData.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "shortcut/RecommendedAppsList.h"
#include "shortcut/ShortcutHelp.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Toolbar.h"
#include "ui/URLCache.h"

namespace {

// The toolbar takes the bottom 44 points; the web view fills the rest of the bounds above it.
constexpr double kToolbarHeight = 44;
constexpr int kAppSearchManualPage = 11;
constexpr int kManualIndex = 10;

// Empty when the device lists no language. The result decides the Help button and is sent as
// "locale".
std::string firstLanguage() {
    const auto& languages = kit::Device::current().preferredLanguages;
    return languages.empty() ? std::string() : languages.front();
}

// The text under `key`, percent-decoded; a malformed escape stays as written.
std::string decoded(const kit::Dict& query, std::string_view key) {
    const std::string text = query[key].stringValue();
    // percentUnescape gives nothing on a malformed escape, so the raw text is kept. For example,
    // "a%20b" becomes "a b", while "100%" stays "100%".
    return kit::percentUnescape(text).value_or(text);
}

}  // namespace

LinkIconData appSearchLinkData(const std::string& query) {
    const kit::Dict fields = UVUtility::URLQueryForDictionary(query);
    kit::Array schemes;
    const std::string joined = decoded(fields, "schemes");
    // Splits on every comma. "fb,line" gives "fb" and "line"; an empty text gives one empty
    // scheme; "fb," gives "fb" and an empty scheme. At the last piece, comma is npos, so substr
    // runs to the end.
    for (std::size_t start = 0;;) {
        const std::size_t comma = joined.find(',', start);
        schemes.push_back(joined.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    const std::string name = decoded(fields, "app_name");
    LinkIconData data;
    // The app name fills both "icon_name" and "icon_link". The icon id is read as a number and
    // written back as decimal text. "store_id" is taken without decoding.
    data.values = kit::Dict{{"icon_name", name},
                            {"icon_link", name},
                            {"url_schemes_array", std::move(schemes)},
                            {"iconID", std::to_string(ReplyFields::id(fields["icon_id"]))},
                            {"link_image_url", decoded(fields, "app_img")},
                            {"icon_image_url", decoded(fields, "icon_img")},
                            {"iTunes_link", decoded(fields, "itunes_link")},
                            {"store_id", fields["store_id"].stringValue()}};
    return data;
}

LinkIconAppSearchViewController::~LinkIconAppSearchViewController() {
    // The delegate is cleared first, so that stopping the load cannot call back into the object
    // being destroyed.
    if (_searchView) {
        _searchView->setDelegate({});
        if (_searchView->isLoading()) _searchView->stopLoading();
    }
}

void LinkIconAppSearchViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    // The toolbar buttons target a strong reference, while the web view gets only a weak delegate.
    const auto self = strongSelf<LinkIconAppSearchViewController>();
    _searchView = kit::WebView::create(kit::Rect(0, 0, bounds.width(), bounds.height() - kToolbarHeight));
    _searchView->setDelegate(weakSelf<kit::WebViewDelegate>());
    root->addSubview(_searchView);
    history_ = WebHistoryBar::make(
        kit::Rect(0, bounds.height() - kToolbarHeight, bounds.width(), kToolbarHeight),
        kit::BarButtonItem::create("◀", kit::BarButtonItemStyle::Plain, self, &LinkIconAppSearchViewController::pushBackButton),
        kit::BarButtonItem::create("▶", kit::BarButtonItemStyle::Plain, self, &LinkIconAppSearchViewController::pushNextButton),
        kit::BarButtonItem::withSystemItem(kit::BarButtonSystemItem::Refresh, self,
                                           &LinkIconAppSearchViewController::pushReloadButton));
    root->addSubview(history_.toolbar);
    // The loading overlay covers only the web view. The main overlay covers the whole screen and
    // is hidden in viewDidLoad.
    _activityView = ActivityView::create(_searchView->frame());
    root->addSubview(_activityView);
    _mainActivityView = MainActivityView::create(bounds);
    root->addSubview(_mainActivityView);
}

void LinkIconAppSearchViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    if (firstLanguage() != "ko")
        navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
            localized("Help"), kit::BarButtonItemStyle::Plain, strongSelf<LinkIconAppSearchViewController>(),
            &LinkIconAppSearchViewController::PushHelpButton));
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    setTitle("");
    _activityView->setHidden(false);
    _mainActivityView->setHidden(true);
    // Both stay off until history_.follow updates them after a load finishes.
    history_.back->setEnabled(false);
    history_.forward->setEnabled(false);
    // All cached responses are dropped, so the search page is fetched afresh.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    const auto url = kit::URL::parse(AppSettings::shared().webBaseURL() + "/apply/search");
    if (!url) return;
    kit::URLRequest request;
    request.url = *url;
    request.method = "POST";
    // Example: icon id 12 and language "ja" give "icon_id=12&locale=ja". The values are sent
    // without encoding.
    request.body = kit::dataFromString("icon_id=" + std::to_string(iconID_) + "&locale=" + firstLanguage());
    _searchView->loadRequest(request);
}

void LinkIconAppSearchViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    appearOffPostTab();
}

void LinkIconAppSearchViewController::viewWillDisappear(bool animated) {
    setCenterButtonHidden(false);
    UVBaseViewController::viewWillDisappear(animated);
}

// The page.

bool LinkIconAppSearchViewController::webViewShouldStartLoadWithRequest(kit::WebView& /*webView*/,
                                                                        const kit::URLRequest& request,
                                                                        kit::WebViewNavigationType /*type*/) {
    const kit::URL& url = request.url;
    if (kit::isWebURL(url)) {
        // Remembered before the page loads, so a link clicked on it is judged by this address.
        document_ = url;
        return true;
    }
    // An application link is never loaded by the web view, whether it is followed or not.
    if (isAppLink(url) && isServiceWebPage(document_)) followLink(url);
    return false;
}

void LinkIconAppSearchViewController::followLink(const kit::URL& link) {
    const auto components = link.pathComponents();
    // The second path component is the command. A link whose components are fewer than two has no
    // command and is ignored.
    const std::string command = components.size() > 1 ? components[1] : std::string();
    const std::int64_t iconID = ReplyFields::id(UVUtility::URLQueryForDictionary(link.query())["icon_id"]);
    auto navigation = navigationController();
    if (!navigation) return;
    // "app" needs an icon id of at least 1, and "appli_list" needs one below 1. Any other pairing,
    // and any other command, does nothing.
    if (command == "app" && iconID >= 1) {
        auto page = LinkIconSetPageViewController::create();
        page->setIsFromWebView(true);
        page->setLink_icon_data(appSearchLinkData(link.query()));
        page->setHidesBottomBarWhenPushed(false);
        navigation->pushViewController(page, true);
    } else if (command == "appli_list" && iconID < 1) {
        navigation->pushViewController(makeRecommendedAppsList(true), true);
    }
}

void LinkIconAppSearchViewController::webViewDidFinishLoad(kit::WebView& webView) {
    endBusy();
    // Each finished load updates the back and forward buttons from the web view's history.
    history_.follow(webView);
}

// A page that could not load leaves what is shown, without the busy overlay.
void LinkIconAppSearchViewController::webViewDidFailLoadWithError(kit::WebView& /*webView*/,
                                                                  const kit::Error& /*error*/) {
    endBusy();
}

void LinkIconAppSearchViewController::endBusy() {
    _activityView->fadeOut();
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
}

// The toolbar.

void LinkIconAppSearchViewController::pushBackButton(kit::BarButtonItem& /*sender*/) { history_.goBack(*_searchView); }

void LinkIconAppSearchViewController::pushNextButton(kit::BarButtonItem& /*sender*/) {
    history_.goForward(*_searchView);
}

void LinkIconAppSearchViewController::pushReloadButton(kit::BarButtonItem& /*sender*/) {
    _activityView->setHidden(false);
    kit::Application::shared().setNetworkActivityIndicatorVisible(true);
    // When a load is already running, the overlay is hidden again and that load is stopped before
    // the reload starts.
    if (_searchView->isLoading()) {
        _activityView->setHidden(true);
        _searchView->stopLoading();
    }
    _searchView->reload();
}

void LinkIconAppSearchViewController::PushHelpButton(kit::BarButtonItem& /*sender*/) {
    // Opens the shortcut help at kAppSearchManualPage, entry kManualIndex.
    presentShortcutHelp(*this, kAppSearchManualPage, kManualIndex);
}
