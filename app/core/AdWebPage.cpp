/*
 * Loads ad pages into a web view, bypassing the local cache. `loadServiceAdPage` empties the
 * shared URL cache, then loads the base address followed by "/ad/" and the page. A tapped link is
 * handed to `openWebAddress` and never followed in the ad view.
 */
#include "core/AdWebPage.h"

#include "core/AppSettings.h"
#include "core/WebAddress.h"
#include "ui/URLCache.h"

void loadAdPage(kit::WebView& webView, const std::string& address, double timeout) {
    auto url = kit::URL::parse(address);
    // An address that does not parse loads nothing and leaves the view as it was.
    if (!url) return;
    kit::URLRequest request;
    request.url = *url;
    request.cachePolicy = kit::CachePolicy::ReloadIgnoringLocalCacheData;
    request.timeoutInterval = timeout;
    webView.loadRequest(request);
}

void loadServiceAdPage(kit::WebView& webView, const std::string& page, double timeout) {
    // The shared cache is emptied for every service ad page, not only for this view.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    loadAdPage(webView, AppSettings::shared().adWebBaseURL() + "/ad/" + page, timeout);
}

bool adWebViewShouldStartLoad(const kit::URLRequest& request, kit::WebViewNavigationType type) {
    if (type != kit::WebViewNavigationType::LinkClicked) return true;
    openWebAddress(request.url);
    return false;
}
