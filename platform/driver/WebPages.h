#pragma once
// What a web page does in a web view on screen (WebView.h): a person follows a link in it, and
// its load under way finishes or fails. Without a view named, a link goes to the first web view
// on screen and an end of load to the first one that is loading. A link and a form's button are a
// finger's: they are refused while anything covers the web view. The end of a load and a taken page
// stand for the network, so a cover over the loading web view (a busy veil) stops neither.
// A page can also come from a loopback server (127.0.0.1 or localhost): takePage fetches the
// loading request (of the front screen's loading web view, shown or still transparent, when none
// is named) without following redirects (each hop is asked through the web view, and a
// refused one ends there), keeps the HTML for the page's scripts and finishes the load, or fails
// it as the exchange failed. submitForm sends the form of the taken page that holds the named
// submit button (its fields and that button; a POST as a form body, a GET as the query) through
// the web view, then takes the page it leads to when the web view allowed it.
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

Result takePage();
Result takePage(const Element& webView);
Result submitForm(std::string_view button);
Result submitForm(const Element& webView, std::string_view button);

}  // namespace kit::driver
