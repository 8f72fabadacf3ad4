/*
 * These tests drive WebView through its test hooks (finishLoad, clickLink, redirect, failLoad, the
 * main run loop and the clock) and watch the results through Pages. Pages is a delegate that
 * records every navigation it is asked about, counts starts and finishes, collects failures and
 * refuses one chosen URL. The fixture builds a 320x50 web view and sets the delegate in SetUp,
 * before any test loads a page. The tests cover asks on first loads and links, history walking,
 * reload and form resubmission, redirects, HTML text that finishes on the next run-loop turn,
 * canned script results, and failures that depend on reachability, the address and the request's
 * timeout.
 */
#include "ui/WebView.h"

#include <gtest/gtest.h>

#include "foundation/Date.h"
#include "foundation/Device.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"

namespace {

using kit::URL;
using kit::URLRequest;
using kit::WebView;
using kit::WebViewNavigationType;
using Nav = kit::WebViewNavigationType;

URL url(const char* text) { return URL::parse(text).value(); }

struct Pages : kit::WebViewDelegate {
    struct Asked {
        std::string url;
        Nav type;
        std::string body;
        // The defaulted comparison lets EXPECT_EQ compare a whole recorded ask at once.
        bool operator==(const Asked&) const = default;
    };
    std::vector<Asked> asked;
    std::string refuse;  // a URL to refuse
    int starts = 0;
    int finishes = 0;
    std::vector<kit::Error> failures;

    // Every ask is recorded, with the body turned into text, and the ask is refused only when its
    // absolute URL equals refuse exactly.
    bool webViewShouldStartLoadWithRequest(WebView&, const URLRequest& r, Nav type) override {
        asked.push_back({r.url.absoluteString(), type, kit::stringFromData(r.body)});
        return r.url.absoluteString() != refuse;
    }
    void webViewDidStartLoad(WebView&) override { ++starts; }
    void webViewDidFinishLoad(WebView&) override { ++finishes; }
    void webViewDidFailLoadWithError(WebView&, const kit::Error& e) override { failures.push_back(e); }
};

class WebViewTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // The delegate is set here, before any test body runs, so even the first load's ask is
        // recorded.
        web->setDelegate(pages);
    }
    void load(const char* address) {
        URLRequest request;
        request.url = url(address);
        web->loadRequest(request);
    }
    // This reads the view's current request, which a refused navigation leaves unchanged.
    std::string shown() const { return web->request().url.absoluteString(); }

    // The fixture builds these members before SetUp runs; the 320x50 frame is also what the scroll
    // view's frame is checked against.
    std::shared_ptr<WebView> web = WebView::create(kit::Rect(0, 0, 320, 50));
    std::shared_ptr<Pages> pages = std::make_shared<Pages>();
};

TEST_F(WebViewTest, TheFirstLoadAndEveryLinkAskTheDelegate) {
    load("http://ads.example/mypage.html");
    // A plain first load is asked about with type Other and an empty body, and it counts as one
    // start.
    EXPECT_EQ(pages->asked.back(), (Pages::Asked{"http://ads.example/mypage.html", Nav::Other, ""}));
    EXPECT_EQ(pages->starts, 1);
    EXPECT_TRUE(web->isLoading());
    web->finishLoad();
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(pages->finishes, 1);

    pages->refuse = "http://shop.example/item";
    // A refused link returns false, keeps the page shown, starts no load and adds nothing to the
    // history.
    EXPECT_FALSE(web->clickLink(url("http://shop.example/item")));
    EXPECT_EQ(pages->asked.back().type, Nav::LinkClicked);
    EXPECT_EQ(shown(), "http://ads.example/mypage.html");
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(pages->starts, 1);
    EXPECT_FALSE(web->canGoBack());

    // An accepted link returns true, shows the new address and starts a second load.
    EXPECT_TRUE(web->clickLink(url("http://ads.example/next.html")));
    EXPECT_EQ(shown(), "http://ads.example/next.html");
    EXPECT_EQ(pages->starts, 2);
    web->finishLoad();
    web->finishLoad();  // no load under way: nothing
    EXPECT_EQ(pages->finishes, 2);
}

TEST_F(WebViewTest, BackForwardAndReloadWalkTheHistory) {
    load("http://a.example/1");
    web->clickLink(url("http://a.example/2"));
    web->clickLink(url("http://a.example/3"));
    // The history holds 1, 2 and 3; two steps back land on the first entry, with nothing behind
    // it.
    web->goBack();
    web->goBack();
    EXPECT_EQ(shown(), "http://a.example/1");
    EXPECT_FALSE(web->canGoBack());
    EXPECT_TRUE(web->canGoForward());
    web->goForward();
    EXPECT_EQ(shown(), "http://a.example/2");
    // Moving through the history is asked about as BackForward.
    EXPECT_EQ(pages->asked.back().type, Nav::BackForward);

    pages->refuse = "http://a.example/1";
    web->goBack();  // refused: stays
    EXPECT_EQ(shown(), "http://a.example/2");

    web->clickLink(url("http://a.example/4"));  // drops the forward entry
    EXPECT_FALSE(web->canGoForward());
    // Reload asks about the current entry again, with type Reload.
    web->reload();
    EXPECT_EQ(pages->asked.back(), (Pages::Asked{"http://a.example/4", Nav::Reload, ""}));

    URLRequest post;
    post.url = url("http://a.example/form");
    post.method = "POST";
    post.body = kit::dataFromString("deny=1");
    // A form's body reaches the delegate as typed. Reloading after a POST is asked about as
    // FormResubmitted, not Reload.
    web->submitForm(post);
    EXPECT_EQ(pages->asked.back(), (Pages::Asked{"http://a.example/form", Nav::FormSubmitted, "deny=1"}));
    web->reload();
    EXPECT_EQ(pages->asked.back().type, Nav::FormResubmitted);
}

TEST_F(WebViewTest, RedirectsAreAskedAndARefusedOneEndsTheLoad) {
    load("https://auth.example/authorize");
    // An accepted redirect is asked about as Other and replaces the shown address, but the same
    // load goes on, so starts stays at 1.
    EXPECT_TRUE(web->redirect(url("https://auth.example/login")));
    EXPECT_EQ(pages->asked.back().type, Nav::Other);
    EXPECT_EQ(shown(), "https://auth.example/login");
    EXPECT_EQ(pages->starts, 1);  // the same load goes on
    EXPECT_TRUE(web->isLoading());

    pages->refuse = "app://callback#token=abc";
    // A refused redirect ends the load with a failure of code 102, and the shown address stays at
    // the last accepted one.
    EXPECT_FALSE(web->redirect(url("app://callback#token=abc")));
    EXPECT_FALSE(web->isLoading());
    ASSERT_EQ(pages->failures.size(), 1u);
    EXPECT_EQ(pages->failures[0].code, 102);
    EXPECT_EQ(shown(), "https://auth.example/login");

    load("https://auth.example/again");
    // failLoad passes the given error to the delegate and ends the load.
    web->failLoad(kit::Error{"NSURLErrorDomain", -1009, "offline"});
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(pages->failures.back().code, -1009);
    load("https://auth.example/third");
    // stopLoading ends the load without reporting a failure, so there are still two.
    web->stopLoading();
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(pages->failures.size(), 2u);
}

TEST_F(WebViewTest, AnHTMLTextFinishesOnTheNextTurnAndScriptsAnswerFromTheTable) {
    // An HTML text is asked about as about:blank, even when empty, and it finishes only once the
    // main run loop turns.
    web->loadHTMLString("");
    EXPECT_EQ(pages->asked.back(), (Pages::Asked{"about:blank", Nav::Other, ""}));
    EXPECT_TRUE(web->isLoading());
    kit::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(pages->finishes, 1);

    web->loadHTMLString("<p>x</p>", url("http://base.example/"));
    // The newer load replaces the text's pending finish, so running the loop neither ends it nor
    // adds a finish.
    load("http://base.example/page");  // supersedes the text before it finishes
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(web->isLoading());
    EXPECT_EQ(pages->finishes, 1);

    // A script answers from the table set here, and an unknown script answers "". Both evaluations
    // are recorded.
    web->setJavaScriptResult("document.forms.length", "1");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.forms.length"), "1");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("window.scrollBy(0,200)"), "");
    EXPECT_EQ(web->evaluatedScripts().size(), 2u);
    // Turning scrolling off leaves the scroll view filling the 320x50 web view.
    web->scrollView()->setScrollEnabled(false);
    EXPECT_EQ(web->scrollView()->frame(), kit::Rect(0, 0, 320, 50));
}

}  // namespace

namespace {

// A page that nobody ends fails as the network fails it: at once when it cannot go out (offline, or
// no http address with a host), else once its time is up on the clock; a page that ends first, a
// redirect or an HTML text does not.
TEST_F(WebViewTest, APageNobodyEndsFailsAsTheNetworkFailsIt) {
    struct Case {
        const char* address;
        bool offline;
        long code;  // 0: none at once
    };
    // The offline case fails as not connected; ftp is an unsupported scheme; an http address with
    // no host is a bad URL. The last case goes online and has no failure to report at once.
    for (const Case& c : {Case{"https://www.example.test/faq", true, kit::kURLErrorNotConnectedToInternet},
                          Case{"ftp://files.example.test/manual", false, kit::kURLErrorUnsupportedURL},
                          Case{"http:///manual", false, kit::kURLErrorBadURL},
                          Case{"https://www.example.test/faq", false, 0}}) {
        // Reachability is shared, so every case sets its own status before it loads.
        kit::Reachability::shared().setStatus(c.offline ? kit::NetworkStatus::NotReachable
                                                        : kit::NetworkStatus::ReachableViaWiFi);
        // Clearing the failures keeps each case's count to its own load.
        pages->failures.clear();
        load(c.address);
        EXPECT_TRUE(web->isLoading()) << c.address;  // the failure comes through the loop
        kit::RunLoop::main().runUntilIdle();
        if (c.code != 0) {
            ASSERT_EQ(pages->failures.size(), 1u) << c.address;
            EXPECT_EQ(pages->failures[0].code, c.code) << c.address;
            EXPECT_FALSE(web->isLoading());
        } else {
            EXPECT_TRUE(pages->failures.empty()) << c.address;
            EXPECT_TRUE(web->isLoading());
        }
        // The load is stopped before the next case, so its deadline or pending failure cannot
        // reach that case.
        web->stopLoading();
    }
}

TEST_F(WebViewTest, ASilentHostFailsAfterTheRequestsTimeoutOnTheClock) {
    URLRequest request;
    request.url = url("https://www.example.test/manual");
    request.timeoutInterval = 30;
    web->loadRequest(request);
    // The 30-second deadline runs from loadRequest, and the redirect does not restart it.
    ASSERT_TRUE(web->redirect(url("https://www.example.test/manual/page/1")));  // keeps the deadline
    // The clock is 29.9 seconds past the load, short of the deadline; the further 0.1 reaches 30,
    // and the next turn of the loop reports the time-out.
    kit::Clock::advance(29.9);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(web->isLoading());
    EXPECT_TRUE(pages->failures.empty());
    kit::Clock::advance(0.1);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(web->isLoading());
    ASSERT_EQ(pages->failures.size(), 1u);
    EXPECT_EQ(pages->failures[0].code, kit::kURLErrorTimedOut);
    EXPECT_EQ(pages->failures[0].domain, kit::kURLErrorDomain);

    // A load that ends, or gives way to an HTML text, leaves no deadline behind.
    load("https://www.example.test/rule");
    // finishLoad ends the first load, making one finish. The HTML text then replaces the second
    // load and finishes on the next loop turn, making the second finish.
    web->finishLoad();
    load("https://www.example.test/faq");
    web->loadHTMLString("<p>Offline</p>");
    kit::Clock::advance(120);
    kit::RunLoop::main().runUntilIdle();
    // 120 seconds later the only failure is still the earlier time-out, so neither load left a
    // deadline running.
    EXPECT_EQ(pages->failures.size(), 1u);
    EXPECT_EQ(pages->finishes, 2);
}

}  // namespace
