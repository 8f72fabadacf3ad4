/*
 * Simulates a web view's navigation without fetching anything. Every navigation goes through
 * navigate, which asks the delegate, records the page in the history, makes it the current request
 * and starts a load. A load ends in endLoad, which finishLoad, failLoad, stopLoading and the next
 * navigation all reach. endLoad raises loadSerial_, so callbacks posted for an earlier load see a
 * stale serial and do nothing. armFailure's failure and an HTML page's posted finish end loads the
 * driver leaves open.
 */
#include "ui/WebView.h"

#include "foundation/RunLoop.h"
#include "ui/WebPageDocument.h"

namespace kit {

void WebView::loadRequest(const URLRequest& request) {
    navigate({request, std::nullopt}, WebViewNavigationType::Other, HistoryStep::Push);
}

void WebView::loadHTMLString(std::string html, const URL& baseURL) {
    URLRequest request;
    // An empty base URL becomes about:blank, or an empty URL if that fails to parse.
    request.url = baseURL.isEmpty() ? URL::parse("about:blank").value_or(URL{}) : baseURL;
    navigate({request, std::move(html)}, WebViewNavigationType::Other, HistoryStep::Push);
}

void WebView::goBack() {
    // The stored entry is loaded again as kept, HTML included, so going back to a loadHTMLString
    // page finishes on its own again.
    if (canGoBack()) navigate(history_[index_ - 1], WebViewNavigationType::BackForward, HistoryStep::Back);
}

void WebView::goForward() {
    if (canGoForward()) navigate(history_[index_ + 1], WebViewNavigationType::BackForward, HistoryStep::Forward);
}

void WebView::reload() {
    if (history_.empty()) return;
    const Page page = history_[index_];
    // Stay leaves the history untouched; only a POST is reported as FormResubmitted.
    const auto type = page.request.method == "POST" ? WebViewNavigationType::FormResubmitted : WebViewNavigationType::Reload;
    navigate(page, type, HistoryStep::Stay);
}

void WebView::stopLoading() { endLoad(); }

bool WebView::clickLink(const URL& url) {
    URLRequest request;
    request.url = url;
    return navigate({request, std::nullopt}, WebViewNavigationType::LinkClicked, HistoryStep::Push);
}

bool WebView::submitForm(const URLRequest& request) {
    return navigate({request, std::nullopt}, WebViewNavigationType::FormSubmitted, HistoryStep::Push);
}

bool WebView::redirect(const URL& url) {
    // Keeps the current request's other fields but makes it a body-less GET; with no load under
    // way it is an ordinary navigation replacing the current entry.
    URLRequest request = request_;
    request.url = url;
    request.method = "GET";
    request.body.clear();
    if (!loading_) return navigate({request, std::nullopt}, WebViewNavigationType::Other, HistoryStep::Replace);

    const auto keepAlive = weak_from_this().lock();  // the delegate may drop its last reference
    if (auto d = delegate(); d && !d->webViewShouldStartLoadWithRequest(*this, request, WebViewNavigationType::Other)) {
        // Only a load still under way reports the interruption; the delegate is looked up again
        // after the first callback.
        if (endLoad())
            if (auto later = delegate())
                later->webViewDidFailLoadWithError(*this, Error{"WebKitErrorDomain", 102, "Frame load interrupted"});
        return false;
    }
    const Page page{request, std::nullopt};
    // An allowed redirect during a load replaces the entry and the request but neither ends nor
    // restarts the load. The timer and serial stay as they are, so the deadline carries over and
    // no second webViewDidStartLoad is sent.
    record(page, HistoryStep::Replace);
    request_ = request;
    html_.clear();
    pageHTML_.clear();
    return true;
}

void WebView::finishLoad() {
    const auto keepAlive = weak_from_this().lock();
    // Returns early when no load was under way, so a finish or failure after stopLoading, or a
    // second call, sends no callback.
    if (!endLoad()) return;
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::failLoad(const Error& error) {
    const auto keepAlive = weak_from_this().lock();
    if (!endLoad()) return;
    if (auto d = delegate()) d->webViewDidFailLoadWithError(*this, error);
}

bool WebView::endLoad() {
    const bool was = loading_;
    loading_ = false;
    // The timer stops a pending timeout; the serial bump covers failures and finishes already
    // posted to the run loop.
    if (timeout_) timeout_->invalidate();
    timeout_.reset();
    ++loadSerial_;  // a pending HTML finish no longer applies
    return was;
}

void WebView::record(const Page& page, HistoryStep step) {
    switch (step) {
    case HistoryStep::Push:
        // Push drops the entries past the current one before appending; e.g. A B C at index 0,
        // pushed with D, becomes A D at index 1.
        if (!history_.empty()) history_.resize(index_ + 1);
        history_.push_back(page);
        index_ = history_.size() - 1;
        break;
    case HistoryStep::Replace:
        // On an empty history, Replace adds the first entry; index_ stays 0.
        if (history_.empty())
            history_.push_back(page);
        else
            history_[index_] = page;
        break;
    // Back and Forward only move the index; goBack and goForward check canGoBack and canGoForward
    // first.
    case HistoryStep::Back: --index_; break;
    case HistoryStep::Forward: ++index_; break;
    case HistoryStep::Stay: break;
    }
}

bool WebView::navigate(Page page, WebViewNavigationType type, HistoryStep step) {
    const auto keepAlive = weak_from_this().lock();
    // A refusal returns before anything changes, so history, request and the current load stay as
    // they were.
    if (auto d = delegate(); d && !d->webViewShouldStartLoadWithRequest(*this, page.request, type)) return false;
    record(page, step);
    request_ = page.request;
    html_ = page.html.value_or(std::string{});
    pageHTML_.clear();
    // Ends the previous load silently and raises loadSerial_; the callbacks armed below capture
    // the new serial.
    endLoad();
    loading_ = true;
    if (page.html) {
        // The finish applies only if this same load is still under way on the next run loop turn.
        RunLoop::main().post([weak = weakSelf<WebView>(), serial = loadSerial_] {
            auto view = weak.lock();
            if (view && view->loading_ && view->loadSerial_ == serial) view->finishLoad();
        });
    } else {
        armFailure(page.request);
    }
    // Sent after the state is set, so the delegate sees isLoading() true and the new request.
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    return true;
}

// What the network does with a page that nobody ends: it fails at once when it cannot go out,
// else once its time is up.
void WebView::armFailure(const URLRequest& request) {
    const std::optional<Error> now = URLConnection::refusal(request);
    const auto fail = [weak = weakSelf<WebView>(), serial = loadSerial_](const Error& error) {
        auto view = weak.lock();
        if (view && view->loading_ && view->loadSerial_ == serial) view->failLoad(error);
    };
    if (now) {
        // Even an immediate refusal is posted, so the failure arrives after navigate returns and
        // after webViewDidStartLoad.
        RunLoop::main().post([fail, error = *now] { fail(error); });
        return;
    }
    // A zero or negative timeoutInterval means 60 seconds.
    const double seconds = request.timeoutInterval > 0 ? request.timeoutInterval : 60;
    timeout_ = Timer::createSingleShot(seconds, [fail] {
        fail(Error{kURLErrorDomain, kURLErrorTimedOut, "The request timed out."});
    });
}

std::shared_ptr<ScrollView> WebView::scrollView() {
    if (!scrollView_) {
        // Created on first use and added as a subview filling the web view; layoutSubviews keeps
        // it that size.
        scrollView_ = ScrollView::create(Rect(Point{}, frame().size));
        addSubview(scrollView_);
    }
    return scrollView_;
}

void WebView::layoutSubviews() {
    if (scrollView_) scrollView_->setFrame(Rect(Point{}, frame().size));
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    // Every script is logged, answered or not.
    scripts_.push_back(script);
    // A driver-set result wins over the page HTML, which is parsed anew on each call; with
    // neither, the answer is "".
    if (auto it = scriptResults_.find(script); it != scriptResults_.end()) return it->second;
    if (pageHTML_.empty()) return {};
    return WebPageDocument(pageHTML_).evaluate(script).value_or(std::string{});
}

void WebView::setJavaScriptResult(std::string script, std::string result) {
    scriptResults_[std::move(script)] = std::move(result);
}

void WebView::describe(Dict& out) const {
    View::describe(out);
    if (!request_.url.isEmpty()) out.set("url", request_.url.absoluteString());
    if (loading_) out.set("loading", true);
}

}  // namespace kit
