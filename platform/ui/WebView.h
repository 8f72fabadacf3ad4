#pragma once
// A web view that never fetches: it keeps the request (or HTML text) it was given, its loading
// state and a back/forward history, and asks and tells its delegate (held weakly) as the platform
// does. Every navigation asks webViewShouldStartLoadWithRequest first: loadRequest,
// loadHTMLString (the base URL's request, "about:blank" without one) and redirect() as Other,
// clickLink() as LinkClicked, submitForm() as FormSubmitted, goBack/goForward as BackForward,
// reload as Reload (FormResubmitted for a POST). A refused navigation changes nothing, except that
// a refused redirect ends the load under way with webViewDidFailLoadWithError (WebKitErrorDomain
// 102, "Frame load interrupted"). An allowed one becomes the current request and starts loading
// (webViewDidStartLoad; a redirect of a load under way only changes its request). The load then
// ends when the driver says so: finishLoad() (webViewDidFinishLoad) or failLoad()
// (webViewDidFailLoadWithError); an HTML text needs no network and finishes on the next turn of
// the run loop. stopLoading() ends a load without a callback, as does a new navigation.
// The network fails a page that nobody ends: at once (on the next turn of the run loop) while the
// device is offline (kURLErrorNotConnectedToInternet) or when the request cannot go out (no http or
// https address with a host: kURLErrorUnsupportedURL or kURLErrorBadURL), and after its
// timeoutInterval on kit::Clock when its host stays silent (kURLErrorTimedOut). A redirect keeps the
// load's deadline.
// JavaScript is answered from a table the driver fills, else from the HTML the driver took from a
// server for the current page (the few scripts WebPageDocument knows); anything else gives "".
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/URLConnection.h"
#include "ui/ScrollView.h"

namespace kit {

class WebView;

enum class WebViewNavigationType { LinkClicked = 0, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

enum DataDetectorTypes : std::uint32_t {
    DataDetectorTypeNone = 0,
    DataDetectorTypePhoneNumber = 1 << 0,
    DataDetectorTypeLink = 1 << 1,
    DataDetectorTypeAddress = 1 << 2,
    DataDetectorTypeCalendarEvent = 1 << 3,
    DataDetectorTypeAll = 0xFFFFFFFF,
};

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWithRequest(WebView&, const URLRequest&, WebViewNavigationType) { return true; }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webViewDidFailLoadWithError(WebView&, const Error&) {}
};

class WebView : public View {
public:
    using View::View;
    static std::shared_ptr<WebView> create(Rect frame = {}) { return std::make_shared<WebView>(frame); }

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadRequest(const URLRequest& request);
    void loadHTMLString(std::string html, const URL& baseURL = {});
    const URLRequest& request() const { return request_; }  // of the page shown or loading
    const std::string& htmlString() const { return html_; }  // of the last loadHTMLString shown
    // The HTML a server gave for the current request (the driver's page fetch); "" until then.
    const std::string& pageHTML() const { return pageHTML_; }

    bool isLoading() const { return loading_; }
    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < history_.size(); }
    void goBack();
    void goForward();
    void reload();
    void stopLoading();

    std::shared_ptr<ScrollView> scrollView();  // the page's scroll view, filling the web view
    std::uint32_t dataDetectorTypes() const { return dataDetectorTypes_; }
    void setDataDetectorTypes(std::uint32_t types) { dataDetectorTypes_ = types; }
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);

    // The driver's side: what the page does. The navigations return whether the delegate allowed them.
    bool clickLink(const URL& url);
    bool submitForm(const URLRequest& request);
    bool redirect(const URL& url);
    void finishLoad();
    void failLoad(const Error& error);
    void setJavaScriptResult(std::string script, std::string result);
    void setPageHTML(std::string html) { pageHTML_ = std::move(html); }
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }

    void describe(Dict& out) const override;
    void layoutSubviews() override;

private:
    struct Page {
        URLRequest request;
        std::optional<std::string> html;  // set for loadHTMLString
    };
    enum class HistoryStep { Push, Replace, Back, Forward, Stay };
    bool navigate(Page page, WebViewNavigationType type, HistoryStep step);
    void record(const Page& page, HistoryStep step);
    bool endLoad();
    void armFailure(const URLRequest& request);

    std::weak_ptr<WebViewDelegate> delegate_;
    URLRequest request_;
    std::string html_;
    std::string pageHTML_;
    std::vector<Page> history_;
    std::size_t index_ = 0;  // of the current entry; meaningless while history_ is empty
    bool loading_ = false;
    std::uint64_t loadSerial_ = 0;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<Timer> timeout_;  // of the load under way
    std::uint32_t dataDetectorTypes_ = DataDetectorTypePhoneNumber;
    bool scalesPageToFit_ = false;
    std::map<std::string, std::string> scriptResults_;
    std::vector<std::string> scripts_;
};

}  // namespace kit
