#include "community/NewsDetailPageViewController.h"

#include <algorithm>
#include <cctype>

#include "core/AdWebPage.h"
#include "core/ui/ActivityView.h"
#include "foundation/Bundle.h"
#include "foundation/URL.h"
#include "ui/URLCache.h"

namespace {

constexpr double kPageTimeout = 30;

bool isWebAddress(const std::string& address) {
    const auto url = kit::URL::parse(address);
    if (!url) return false;
    std::string scheme = url->scheme();
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https";
}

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
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    if (isWebAddress(url_))
        loadAdPage(*pageWebView_, url_, kPageTimeout);
    else
        LoadView_->fadeOut();
}

void NewsDetailPageViewController::webViewDidFinishLoad(kit::WebView& /*webView*/) { LoadView_->fadeOut(); }

void NewsDetailPageViewController::webViewDidFailLoadWithError(kit::WebView& /*webView*/, const kit::Error& /*error*/) {
    LoadView_->fadeOut();
}
