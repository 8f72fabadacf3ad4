/*
 * Tests the driver's web-page helpers against a local test server: following a redirect to a page,
 * submitting its form as a POST body, a delegate refusing a redirect, and finishing or failing
 * loads while a cover blocks touches. A watcher delegate logs each request it is asked about, with
 * method, path and body, and each finish or failure, so a test compares the whole sequence. The
 * fixture registers three routes and puts the web view on screen with the watcher as delegate
 * before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "TestServer.h"
#include "driver/WebPages.h"
#include "ui/WebView.h"

namespace {

// Refuses the addresses it is told to and writes down every load asked and ended.
class PageWatcher final : public kit::WebViewDelegate {
public:
    // A request whose path equals this one is refused.
    std::string refused;
    std::vector<std::string> log;
    bool webViewShouldStartLoadWithRequest(kit::WebView&, const kit::URLRequest& request,
                                           kit::WebViewNavigationType) override {
        // The request is logged before the decision, so a refused request still appears in the
        // log.
        log.push_back("ask " + request.method + " " + request.url.path() + " " + kit::stringFromData(request.body));
        return request.url.path() != refused;
    }
    void webViewDidFinishLoad(kit::WebView&) override { log.push_back("finished"); }
    void webViewDidFailLoadWithError(kit::WebView&, const kit::Error& error) override {
        log.push_back("failed " + std::to_string(error.code));
    }
};

class WebPageFetch : public support::DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        // /start answers with a 302 to /form, so one load asks the delegate about two requests.
        server.on("GET", "/start", [](const loopback::RecordedRequest&) {
            return loopback::Reply{302, "", "text/plain", {{"Location", "/form"}}};
        });
        server.on("GET", "/form", [](const loopback::RecordedRequest&) {
            // The form's action "done" is relative, so submitting it resolves against /form to
            // POST /done.
            return loopback::Reply{200,
                                  "<html><body><form action=\"done\" method=\"post\">"
                                  "<input type=\"hidden\" name=\"t\" value=\"a b\">"
                                  "<input type=\"submit\" name=\"go\" value=\"Go\"></form></body></html>",
                                  "text/html"};
        });
        server.on("POST", "/done", [](const loopback::RecordedRequest&) {
            return loopback::Reply{200, "<html><body><p id=\"x\">ok</p></body></html>", "text/html"};
        });
        webView->setDelegate(watcher);
        screen->view()->addSubview(webView);
    }
    void load(const std::string& path) {
        kit::URLRequest request;
        // The base URL plus a path is dereferenced unchecked, so the path must keep the URL
        // parseable.
        request.url = *kit::URL::parse(server.baseURL() + path);
        webView->loadRequest(request);
    }

    loopback::TestServer server;
    std::shared_ptr<PageWatcher> watcher = std::make_shared<PageWatcher>();
    std::shared_ptr<kit::WebView> webView = kit::WebView::create(kit::Rect(0, 0, 320, 400));
};

TEST_F(WebPageFetch, EachRedirectIsAskedAndAFormIsSentAsItsBody) {
    load("/start");
    ASSERT_TRUE(kit::driver::takePage());
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.forms.length"), "1");
    ASSERT_TRUE(kit::driver::submitForm("go"));
    // The hidden value with a space is form-encoded as %20, and the submit button's name and value
    // are sent because it was the one pressed.
    EXPECT_EQ(watcher->log, (std::vector<std::string>{"ask GET /start ", "ask GET /form ", "finished",
                                                      "ask POST /done t=a%20b&go=Go", "finished"}));
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.forms.length"), "0");
    // The /done page has no forms, so a second submit fails.
    EXPECT_FALSE(kit::driver::submitForm("go"));  // the new page has no such form
}

TEST_F(WebPageFetch, ARefusedRedirectEndsTheLoad) {
    watcher->refused = "/form";
    load("/start");
    ASSERT_TRUE(kit::driver::takePage());
    // Refusing /form ends the load after the redirect: the view stops loading, holds no HTML, and
    // the watcher logs the failure code.
    EXPECT_EQ(watcher->log, (std::vector<std::string>{"ask GET /start ", "ask GET /form ", "failed 102"}));
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->pageHTML(), "");
}

// A busy cover over a loading web view keeps a finger off its links, not the network or the page:
// the page comes, its form is sent and a load ends.
TEST_F(WebPageFetch, ABusyCoverKeepsOffAFingerButNotTheNetwork) {
    auto cover = kit::View::create(webView->frame());
    cover->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.4));
    screen->view()->addSubview(cover);
    load("/start");
    EXPECT_TRUE(kit::driver::takePage());
    EXPECT_TRUE(kit::driver::submitForm("go"));
    // The cover did not stop the network: two asks and a finish for the page, then an ask and a
    // finish for the form, make 5 entries.
    EXPECT_EQ(watcher->log.size(), 5u);
    // Clicking a link is a touch, so the cover over the web view blocks it.
    const auto link = kit::driver::clickLink(server.baseURL() + "/form");
    EXPECT_NE(link.error.find("is covered by View"), std::string::npos) << link.error;
    // One load is forced to finish and another to fail; the last log entry is the failure's code.
    for (const bool finish : {true, false}) {
        load("/form");
        EXPECT_TRUE(finish ? kit::driver::finishLoad() : kit::driver::failLoad());
        EXPECT_FALSE(webView->isLoading());
    }
    EXPECT_EQ(watcher->log.back(), "failed -1009");
}

}  // namespace
