/*
 * Decides whether an ad web view follows a load. Only tapped links are stopped, and a tapped link
 * whose scheme, lowered, is http or https is opened by the application.
 */
#include "core/AdLinkRule.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "ui/Application.h"

bool adWebViewShouldStartLoad(const kit::URLRequest& request, kit::WebViewNavigationType type) {
    if (type != kit::WebViewNavigationType::LinkClicked) return true;
    std::string scheme = request.url.scheme();
    // Lowered so that "HTTPS" or "Http" is matched too.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "http" || scheme == "https") kit::Application::shared().openURL(request.url);
    return false;
}
