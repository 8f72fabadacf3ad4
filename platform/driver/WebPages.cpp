#include "driver/WebPages.h"

#include "driver/FrontScreen.h"
#include "foundation/URL.h"
#include "foundation/URLConnection.h"
#include "ui/WebView.h"

namespace kit::driver {
namespace {

std::shared_ptr<WebView> firstWebView(bool loadingOnly) {
    for (const auto& element : FrontScreen::current().elements())
        if (auto view = element.isItem() ? nullptr : std::dynamic_pointer_cast<WebView>(element.view);
            view && (!loadingOnly || view->isLoading()))
            return view;
    return nullptr;
}

Result reachWebView(const Element& element, std::shared_ptr<WebView>& webView) {
    webView = element.isItem() ? nullptr : std::dynamic_pointer_cast<WebView>(element.view);
    if (!webView) return Result::failure(element.describe() + " is not a web view");
    if (const auto why = FrontScreen::current().whyUntouchable(*webView); !why.empty()) return Result::failure(why);
    return Result::success();
}

Result endLoad(const Element& element, bool finished) {
    std::shared_ptr<WebView> webView;
    if (auto reached = reachWebView(element, webView); !reached) return reached;
    if (!webView->isLoading()) return Result::failure(element.describe() + " is not loading");
    if (finished) {
        webView->finishLoad();
    } else {
        webView->failLoad(Error{kURLErrorDomain, kURLErrorNotConnectedToInternet,
                                "The Internet connection appears to be offline."});
    }
    return Result::success();
}

Result onLoading(bool finished) {
    auto webView = firstWebView(true);
    if (!webView) return Result::failure(firstWebView(false) ? "no web view on screen is loading" : "no web view on screen");
    return endLoad(Element(webView), finished);
}

}  // namespace

Result clickLink(std::string_view url) {
    auto webView = firstWebView(false);
    if (!webView) return Result::failure("no web view on screen");
    return clickLink(Element(webView), url);
}

Result clickLink(const Element& element, std::string_view url) {
    const auto parsed = URL::parse(url);
    if (!parsed) return Result::failure("not a URL: \"" + std::string(url) + "\"");
    std::shared_ptr<WebView> webView;
    if (auto reached = reachWebView(element, webView); !reached) return reached;
    webView->clickLink(*parsed);  // a refused link is the page's answer, not a failure of the finger
    return Result::success();
}

Result finishLoad() { return onLoading(true); }
Result finishLoad(const Element& webView) { return endLoad(webView, true); }
Result failLoad() { return onLoading(false); }
Result failLoad(const Element& webView) { return endLoad(webView, false); }

}  // namespace kit::driver
