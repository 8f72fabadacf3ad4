#include "core/AdWebPage.h"

#include <algorithm>
#include <cctype>

#include "ui/Application.h"

void loadAdPage(kit::WebView& webView, const std::string& address, double timeout) {
    auto url = kit::URL::parse(address);
    if (!url) return;
    kit::URLRequest request;
    request.url = *url;
    request.cachePolicy = kit::CachePolicy::ReloadIgnoringLocalCacheData;
    request.timeoutInterval = timeout;
    webView.loadRequest(request);
}

bool adWebViewShouldStartLoad(const kit::URLRequest& request, kit::WebViewNavigationType type) {
    if (type != kit::WebViewNavigationType::LinkClicked) return true;
    std::string scheme = request.url.scheme();
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "http" || scheme == "https") kit::Application::shared().openURL(request.url);
    return false;
}
