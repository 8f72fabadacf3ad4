#pragma once
// What a web page does in a web view on screen (WebView.h): a person follows a link in it, and
// its load under way finishes or fails. Without a view named, a link goes to the first web view
// on screen and an end of load to the first one that is loading.
#include <string_view>

#include "driver/Element.h"
#include "driver/Result.h"

namespace kit::driver {

Result clickLink(std::string_view url);
Result clickLink(const Element& webView, std::string_view url);

Result finishLoad();
Result finishLoad(const Element& webView);
// The load fails as an offline network fails it (kURLErrorNotConnectedToInternet).
Result failLoad();
Result failLoad(const Element& webView);

}  // namespace kit::driver
