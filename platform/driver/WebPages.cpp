/*
 * Drives web views on the front screen as a finger and as the network would. Links and form
 * buttons pass through reachWebView, so a covering view refuses them, while ending a load or
 * taking a page only checks that the view is loading. takePage fetches the web view's current
 * request synchronously from a loopback server, putting each redirect hop to the web view, then
 * stores the body as the page's HTML and finishes the load. submitForm reads the forms from that
 * stored HTML, builds the request for the chosen button and, when the web view lets it go, takes
 * the resulting page through takePage.
 */
#include "driver/WebPages.h"

#include "driver/FrontScreen.h"
#include "driver/PageAddress.h"
#include "foundation/URL.h"
#include "foundation/URLConnection.h"
#include "ui/WebPageDocument.h"
#include "ui/WebView.h"

namespace kit::driver {
namespace {

// Scans the front screen's elements in order and returns the first web view, or the first loading
// one when loadingOnly is set; item elements are skipped.
std::shared_ptr<WebView> firstWebView(bool loadingOnly) {
    for (const auto& element : FrontScreen::current().elements())
        if (auto view = element.isItem() ? nullptr : std::dynamic_pointer_cast<WebView>(element.view);
            view && (!loadingOnly || view->isLoading()))
            return view;
    return nullptr;
}

Result webViewOf(const Element& element, std::shared_ptr<WebView>& webView) {
    webView = element.isItem() ? nullptr : std::dynamic_pointer_cast<WebView>(element.view);
    if (!webView) return Result::failure(element.describe() + " is not a web view");
    return Result::success();
}

// A finger on the web view: refused while anything covers it.
Result reachWebView(const Element& element, std::shared_ptr<WebView>& webView) {
    if (auto found = webViewOf(element, webView); !found) return found;
    // A non-empty reason from the front screen means something covers the view, and that reason
    // becomes the failure text as given.
    if (const auto why = FrontScreen::current().whyUntouchable(*webView); !why.empty()) return Result::failure(why);
    return Result::success();
}

Result endLoad(const Element& element, bool finished) {
    std::shared_ptr<WebView> webView;
    if (auto found = webViewOf(element, webView); !found) return found;
    // Ending a load that is not under way is reported as a failure rather than ignored.
    if (!webView->isLoading()) return Result::failure(element.describe() + " is not loading");
    if (finished) {
        webView->finishLoad();
    } else {
        // A failed load carries the URL domain's not-connected error, the error an offline network
        // gives.
        webView->failLoad(Error{kURLErrorDomain, kURLErrorNotConnectedToInternet,
                                "The Internet connection appears to be offline."});
    }
    return Result::success();
}

Result onLoading(bool finished) {
    auto webView = firstWebView(true);
    // The second scan only chooses the failure text: some web view is on screen but none is
    // loading, or there is none at all.
    if (!webView) return Result::failure(firstWebView(false) ? "no web view on screen is loading" : "no web view on screen");
    return endLoad(Element(webView), finished);
}

// Joins percent-escaped pairs as name=value with '&' between them, keeping their order and any
// duplicates; {("q","x"),("go","1")} gives "q=x&go=1", and an empty list gives an empty string.
std::string formEncoded(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text;
    for (const auto& [name, value] : pairs) {
        if (!text.empty()) text += '&';
        text += percentEscape(name);
        text += '=';
        text += percentEscape(value);
    }
    return text;
}

// A page loading in the front screen, shown or not yet (a web view often stays transparent until
// its page has come).
std::shared_ptr<WebView> loadingWebViewInFront(const std::shared_ptr<View>& view) {
    if (!view) return nullptr;
    // Depth first from the controller's root view: a view is tested before its subviews, so the
    // outermost loading web view wins.
    if (auto webView = std::dynamic_pointer_cast<WebView>(view); webView && webView->isLoading()) return webView;
    for (const auto& subview : view->subviews())
        if (auto found = loadingWebViewInFront(subview)) return found;
    return nullptr;
}

}  // namespace

Result takePage() {
    const auto controller = FrontScreen::current().controller();
    // This walks the controller's view tree rather than the screen's elements, so a loading web
    // view that is still transparent is found too.
    auto webView = controller ? loadingWebViewInFront(controller->view()) : nullptr;
    if (!webView) return Result::failure("no web view in front is loading");
    return takePage(Element(webView));
}

Result takePage(const Element& element) {
    auto webView = element.isItem() ? nullptr : std::dynamic_pointer_cast<WebView>(element.view);
    if (!webView) return Result::failure(element.describe() + " is not a web view");
    if (!webView->isLoading()) return Result::failure(element.describe() + " is not loading");
    // Each pass reads webView->request() afresh, so after an accepted redirect it fetches whatever
    // the web view now holds; after kMostRedirects passes without a final page, the load fails as
    // too many redirects.
    for (int hop = 0; hop < kMostRedirects; ++hop) {
        URLRequest request = webView->request();
        // Every hop must stay on loopback, not only the first; a redirect to another host returns
        // a failure and leaves the load as it was.
        if (!isLoopback(request.url)) return Result::failure("not a loopback page: " + request.url.absoluteString());
        // The connection must not follow redirects itself, so that each hop can be put to the web
        // view, which may refuse it.
        request.followsRedirects = false;
        const auto result = URLConnection::sendSynchronousRequest(request);
        // A transport error is the load's outcome, not the driver's: the web view fails the load
        // and the call still succeeds.
        if (result.error) {
            webView->failLoad(*result.error);
            return Result::success();
        }
        const auto location = result.response->value("Location");
        // Only a 3xx status with a Location header counts as a redirect; a 302 to "/next" resolves
        // against the current URL. A 3xx without Location falls through, and its body becomes the
        // page.
        if (result.response->statusCode / 100 == 3 && location) {
            const auto next = resolveReference(request.url, *location);
            if (!next) return Result::failure("the page redirects to no URL: " + *location);
            // A refused redirect ends the walk with success, without finishing or failing the load
            // here.
            if (!webView->redirect(*next)) return Result::success();
            continue;
        }
        webView->setPageHTML(stringFromData(result.body));
        webView->finishLoad();
        return Result::success();
    }
    webView->failLoad(Error{kURLErrorDomain, kURLErrorHTTPTooManyRedirects, "too many HTTP redirects"});
    return Result::success();
}

Result submitForm(std::string_view button) {
    auto webView = firstWebView(false);
    if (!webView) return Result::failure("no web view on screen");
    return submitForm(Element(webView), button);
}

Result submitForm(const Element& element, std::string_view button) {
    std::shared_ptr<WebView> webView;
    if (auto reached = reachWebView(element, webView); !reached) return reached;
    // Forms and their buttons are searched in document order; the first button whose name equals
    // `button` wins.
    for (const auto& form : WebPageDocument(webView->pageHTML()).forms()) {
        for (const auto& submit : form.buttons) {
            if (submit.first != button) continue;
            // Only the form's fields plus the pressed button are sent, so the form's other submit
            // buttons are left out.
            auto pairs = form.fields;
            pairs.push_back(submit);
            // The action resolves against the page's request URL, so a relative action such as
            // "login" lands beside the page.
            const auto target = resolveReference(webView->request().url, form.action);
            if (!target) return Result::failure("the form goes to no URL: " + form.action);
            URLRequest request;
            request.url = *target;
            // The method is compared exactly with "post"; any other value, an empty one included,
            // is sent as a GET.
            if (form.method == "post") {
                request.method = "POST";
                request.setValue("application/x-www-form-urlencoded", "Content-Type");
                request.body = dataFromString(formEncoded(pairs));
            } else if (auto withQuery = URL::parse(target->absoluteString().substr(
                           0, target->absoluteString().find_first_of("?#")) + "?" + formEncoded(pairs))) {
                // For a GET, any query and fragment of the action are cut and replaced by the
                // encoded pairs, so "/find?x=1#top" becomes "/find?q=…"; when that text does not
                // parse, the action URL is sent unchanged.
                request.url = *withQuery;
            }
            if (!webView->submitForm(request)) return Result::success();  // the page's answer
            // The next page comes through takePage on the same element, which fails unless the web
            // view is still loading then.
            return takePage(element);
        }
    }
    return Result::failure("no form on the page has the button \"" + std::string(button) + "\"");
}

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

// Without an element these act on the first loading web view on screen; with one, on that view
// whether or not something covers it.
Result finishLoad() { return onLoading(true); }
Result finishLoad(const Element& webView) { return endLoad(webView, true); }
Result failLoad() { return onLoading(false); }
Result failLoad(const Element& webView) { return endLoad(webView, false); }

}  // namespace kit::driver
