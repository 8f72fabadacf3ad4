#pragma once
// What an ad web view does with a load: a tapped link goes to the browser when it is an http or
// https address (any case) and is never followed by the ad view itself; every other load goes on.
#include "ui/WebView.h"

bool adWebViewShouldStartLoad(const kit::URLRequest& request, kit::WebViewNavigationType type);
