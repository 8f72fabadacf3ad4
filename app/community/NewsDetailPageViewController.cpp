/*
 * Lays out a web view below the ad strip with a loading overlay over the same area. When the view
 * loads, it empties the shared URL cache and loads url_ only if it parses as a web address;
 * otherwise it fades the overlay at once. A finished or failed load of the web view fades the
 * overlay.
 */
#include "community/NewsDetailPageViewController.h"

#include "core/AdWebPage.h"
#include "core/ui/ActivityView.h"
#include "foundation/Bundle.h"
#include "foundation/URL.h"
#include "ui/URLCache.h"

namespace {

constexpr double kPageTimeout = 30;

}  // namespace

void NewsDetailPageViewController::loadView() {
    NewsPageScreen::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    const kit::Rect page(0, kAdHeight, bounds.width(), bounds.height() - kAdHeight);
    pageWebView_ = kit::WebView::create(page);
    pageWebView_->setDelegate(weakSelf<kit::WebViewDelegate>());
    root->addSubview(pageWebView_);
    LoadView_ = MainActivityView::create(page);
    root->addSubview(LoadView_);
}

void NewsDetailPageViewController::viewDidLoad() {
    NewsPageScreen::viewDidLoad();
    setTitle(kit::Bundle::main().localizedString("Announcements"));
    LoadView_->setHidden(false);
    // Emptying the cache first makes loadAdPage fetch the announcement afresh instead of from a
    // stored response.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    if (const auto page = kit::URL::parse(url_); page && kit::isWebURL(*page))
        loadAdPage(*pageWebView_, url_, kPageTimeout);
    else
        LoadView_->fadeOut();
}

void NewsDetailPageViewController::webViewDidFinishLoad(kit::WebView& /*webView*/) { LoadView_->fadeOut(); }

void NewsDetailPageViewController::webViewDidFailLoadWithError(kit::WebView& /*webView*/, const kit::Error& /*error*/) {
    LoadView_->fadeOut();
}
