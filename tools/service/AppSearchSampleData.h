#pragma once
// The apps of the shortcut set-up: 45 promoted apps for each recommended-apps tab ("recommend",
// "charge", "free"; prices in JPY, USD, TWD, KRW, EUR or "0"), and 30 apps with their URL schemes
// for the installed-app search (some with schemes the search skips, one with "Tel"). The
// app-search web page's links of the application's scheme are listed too, for a person or a
// scenario to follow in a web view.
#include <string>
#include <vector>

namespace service {

class Store;

void seedAppSearchSamples(Store& store);

// Links the app-search page offers for the icon: one "app" link per sample app with schemes
// (each scheme as an address, "nightradio://"; percent-encoded as the page encodes them, its picture on the service at `baseURL`), then the
// "appli_list" link.
std::vector<std::string> appSearchPageLinks(const std::string& baseURL, int iconID);

}  // namespace service
