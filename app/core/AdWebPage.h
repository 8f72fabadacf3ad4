#pragma once
// The service's ad pages in web views: loading one afresh, and what such a view does with a load.
// A tapped link goes to the browser when it is an http or https address (any case) and is never
// followed by the ad view itself; every other load goes on.
#include <string>

#include "ui/WebView.h"

// Loads `address` ignoring the local cache, with `timeout` seconds; nothing for an address that
// does not parse.
void loadAdPage(kit::WebView& webView, const std::string& address, double timeout);
// The service's ad page `page` of the ad web host's "/ad/" folder, the URL cache emptied first.
void loadServiceAdPage(kit::WebView& webView, const std::string& page, double timeout);
bool adWebViewShouldStartLoad(const kit::URLRequest& request, kit::WebViewNavigationType type);
