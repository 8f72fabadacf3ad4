/*
 * Tests the overlays the app delegate lays directly on its window: the maintenance view, the error
 * panel with its dim view, the wallpaper download overlay with its close button and spinner, and a
 * web page overlay for the service rules. Each test launches the shell in the Overlays fixture and
 * then either has the loopback server answer a request or calls the delegate's show and hide
 * methods directly. It then finds the overlays by tag among the window's direct subviews. Hiding
 * the error panel fades it out, so checks that expect it gone first wait about 0.6 seconds. The
 * RulesPage fixture puts an AttentionWebView on the window, and a recording host takes the page's
 * calls.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/AppSettings.h"
#include "core/ui/AttentionView.h"
#include "core/ui/AttentionWebView.h"
#include "core/ui/MaintenanceView.h"
#include "core/ui/UVBaseViewController.h"
#include "core/ui/UVNavigationController.h"
#include "driver/FrontScreen.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/URLCache.h"
#include "ui/Window.h"

namespace coretest {
namespace {

namespace driver = kit::driver;

// The window's direct subviews with the tag.
std::vector<std::shared_ptr<kit::View>> overlays(const AppDelegate& app, int tag) {
    std::vector<std::shared_ptr<kit::View>> found;
    // Only direct subviews are searched, so a view nested inside another overlay is never counted;
    // results keep the window's order, where the last subview is the frontmost.
    for (const auto& view : app.window()->subviews())
        if (view->tag() == tag) found.push_back(view);
    return found;
}

class Overlays : public ShellTest {
protected:
    // Launching in SetUp gives every test a running app and window before its first step.
    void SetUp() override {
        ShellTest::SetUp();
        app = launch();
    }
    std::shared_ptr<AppDelegate> app;
};

class MaintenanceTest : public Overlays {
protected:
    void replyAndAnalyze(const std::string& body) {
        // Each call sets the body that the next request to this route gets, so a test can move the
        // app in and out of maintenance reply by reply.
        server.on("POST", "/top/contents", [body](const loopback::RecordedRequest&) { return loopback::Reply{200, body}; });
        // A fresh recording sender per call keeps one reply's callbacks apart from the next.
        auto screen = std::make_shared<RecordingScreen>();
        sendAndWait(screen, "/top/contents");
    }
};

TEST_F(MaintenanceTest, TheViewFollowsEveryReplyAndItsHeightTheDeviceModel) {
    // Each machine string is paired with the height the maintenance view must take: 640 for the
    // first two and 480 for the other two.
    const struct {
        const char* machine;
        double height;
    } cases[] = {{"iPhone5,2", 640}, {"iPhone5,1", 640}, {"iPhone4,1", 480}, {"iPad3,4", 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        // The machine is set before the reply because the view's frame is chosen when the view is
        // shown.
        kit::Device::current().machine = c.machine;
        replyAndAnalyze(R"({"status":1,"mainte":1,"end":1704034800})");
        auto shown = overlays(*app, kMaintenanceViewTag);
        // Exactly one view per maintenance reply, and it must be the window's last subview so
        // nothing covers it.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front()->frame(), kit::Rect(0, 0, 320, c.height));
        EXPECT_EQ(app->window()->subviews().back(), shown.front());
        EXPECT_EQ(app->maintenanceText(), "2023/12/31 15:00");
        EXPECT_TRUE(driver::find(driver::byText("2023/12/31 15:00")));

        // A reply without the maintenance flag removes the view and clears the text, so the next
        // case starts with no view. Without this the next case would find two views or a stale
        // text.
        replyAndAnalyze(R"({"status":1})");
        EXPECT_TRUE(overlays(*app, kMaintenanceViewTag).empty());
        EXPECT_FALSE(app->maintenanceText());
    }
}

TEST_F(MaintenanceTest, ASecondMaintenanceReplyBringsTheOneViewToTheFront) {
    replyAndAnalyze(R"({"status":1,"mainte":1,"end":0})");
    // The spinner now sits above the maintenance view, so the next reply has to bring the existing
    // view back to the front rather than add a second one.
    app->showIndicator();
    replyAndAnalyze(R"({"status":1,"mainte":1,"end":60})");
    ASSERT_EQ(overlays(*app, kMaintenanceViewTag).size(), 1u);
    EXPECT_EQ(app->window()->subviews().back()->tag(), kMaintenanceViewTag);
    // The end time of 60 shows as one minute past the epoch, which proves the text comes from the
    // second reply and not from the first (end 0).
    EXPECT_EQ(app->maintenanceText(), "1970/1/1 0:01");
}

TEST_F(MaintenanceTest, TheRetryAsksForTheTopContentsAndEndsOnTheTopTabOnceMaintenanceIsOver) {
    // The tab shown asks for its own page first, so that whatever it shows of that ends before the
    // maintenance view comes over it (in either order, its panel could cover the view's Reload).
    app->tabBarController()->setSelectedIndex(4);
    // Lets the Mypage tab's own request and its display finish before the maintenance reply
    // arrives.
    ASSERT_TRUE(driver::runUntilIdle());
    replyAndAnalyze(R"({"status":1,"mainte":1,"end":0})");
    // A screen pushed on the first tab shows at the end whether leaving maintenance returns that
    // tab to its root.
    auto firstNavigation =
        std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().front());
    firstNavigation->pushViewController(HostScreen::create(), false);

    // The retry still gets a maintenance reply, so the app should answer Reload with the not-over
    // alert.
    server.on("POST", "/top/contents", [](const loopback::RecordedRequest&) {
        return loopback::Reply{200, R"({"status":1,"mainte":1,"end":0})"};
    });
    // The retry is counted among the top contents (a tab shown may ask for its own lists meanwhile).
    const std::size_t before = wireRequests("/top/contents").size();
    ASSERT_TRUE(driver::tap(driver::byText("Reload")));
    // Waits up to 5 seconds for the alert that the retry's reply raises.
    ASSERT_TRUE(driver::waitUntil([] { return !kit::AlertView::shownAlerts().empty(); }, 5));
    auto alert = kit::AlertView::shownAlerts().back();
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "System maintenance is not over yet.");
    ASSERT_TRUE(driver::pressAlertButton("Yes"));
    const auto sent = wireRequests("/top/contents");
    // The Reload tap and the Yes answer together cost exactly one more top contents request, and
    // it carries only contents_limit 10.
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().params, (kit::Dict{{"contents_limit", "10"}}));

    server.on("POST", "/top/contents", [](const loopback::RecordedRequest&) { return loopback::Reply{200, R"({"status":1})"}; });
    ASSERT_TRUE(driver::tap(driver::byText("Reload")));
    // A reply without maintenance clears the text. The one-second wait that follows gives a late
    // alert time to show before the check that none did.
    ASSERT_TRUE(driver::waitUntil([&] { return !app->maintenanceText(); }, 5));
    driver::wait(1);
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
    // Leaving maintenance selects the Top tab and pops the first tab back to its single root
    // screen.
    EXPECT_EQ(app->tabBarController()->selectedIndex(), 0);
    EXPECT_EQ(firstNavigation->viewControllers().size(), 1u);
}

TEST_F(MaintenanceTest, AFailedOrUnreadableRetryChangesNothing) {
    replyAndAnalyze(R"({"status":1,"mainte":1,"end":0})");
    app->tabBarController()->setSelectedIndex(4);
    // An HTML body cannot be read as a reply, so the app must stay in maintenance.
    server.on("POST", "/top/contents", [](const loopback::RecordedRequest&) { return loopback::Reply{200, "<html>"}; });
    // All requests are counted here, not only top contents, so the wait ends on the first request
    // the Reload tap causes.
    const std::size_t before = server.requests().size();
    ASSERT_TRUE(driver::tap(driver::byText("Reload")));
    ASSERT_TRUE(driver::waitUntil([&] { return server.requests().size() > before; }, 5));
    // The extra second lets any reaction to the unreadable reply run before the checks.
    driver::wait(1);
    EXPECT_TRUE(app->maintenanceText());
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
    EXPECT_EQ(app->tabBarController()->selectedIndex(), 4);
}

TEST_F(Overlays, TwoFailuresShowOneErrorPanelAndTheNextFailureANewOne) {
    auto screen = HostScreen::create();
    // Nothing answers on port 1 of the loopback address, so each send ends in failure.
    const std::string nowhere = "http://127.0.0.1:1/top/contents";
    screen->send(nowhere);
    screen->send(nowhere);
    ASSERT_TRUE(driver::waitUntil([&] { return screen->heard.size() == 2; }, 10));
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"fail", "fail"}));
    // The second failure arrives while a panel is up and does not stack another panel or dim view.
    EXPECT_EQ(overlays(*app, kErrorDimViewTag).size(), 1u);
    ASSERT_EQ(overlays(*app, kErrorPanelTag).size(), 1u);
    auto panel = overlays(*app, kErrorPanelTag).front();
    // The panel is 320 by 251 and centered in the window's bounds; the dim view behind it is at
    // alpha 0.6.
    EXPECT_EQ(panel->frame().size, (kit::Size{320, 251}));
    const kit::Rect bounds = app->window()->bounds();
    EXPECT_EQ(panel->center(), (kit::Point{bounds.midX(), bounds.midY()}));
    EXPECT_DOUBLE_EQ(overlays(*app, kErrorDimViewTag).front()->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(panel->alpha(), 1);

    ASSERT_TRUE(driver::tap(driver::byText("Cancel")));
    // Cancel only reports close to the host and leaves the panel up; the host must hide it, as the
    // next call does.
    EXPECT_EQ(screen->heard.back(), "close");
    app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
    // Right after hiding, the panel is still on the window while it fades out.
    EXPECT_EQ(overlays(*app, kErrorPanelTag).size(), 1u);  // fading out
    // 0.6 seconds covers the fade, after which both the panel and the dim view are gone.
    driver::wait(0.6);
    EXPECT_TRUE(overlays(*app, kErrorPanelTag).empty());
    EXPECT_TRUE(overlays(*app, kErrorDimViewTag).empty());

    // With no panel left, a new failure shows a fresh panel again.
    screen->send(nowhere);
    ASSERT_TRUE(driver::waitUntil([&] { return screen->heard.back() == "fail"; }, 10));
    EXPECT_EQ(overlays(*app, kErrorPanelTag).size(), 1u);
}

// Reload hides the panel and sends again; a failure that arrives while the panel fades out shows a
// new one, which the end of the old fade leaves in place.
TEST_F(Overlays, AFailureWhileThePanelFadesOutShowsItsOwnPanel) {
    auto screen = HostScreen::create();
    screen->send("http://127.0.0.1:1/top/contents");
    ASSERT_TRUE(driver::waitUntil([&] { return !screen->heard.empty(); }, 10));
    // The wait lets the first panel's fade-in finish, so the hide below starts a fade-out.
    driver::wait(0.6);
    const auto first = overlays(*app, kErrorPanelTag).front();

    app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
    app->errorAlertViewHidden(false, ErrorPanelMode::ServiceMessage, screen, "Busy");
    // Hiding and showing back to back leaves only the new panel under the panel tag, with a single
    // dim view.
    ASSERT_EQ(overlays(*app, kErrorPanelTag).size(), 1u);
    EXPECT_EQ(overlays(*app, kErrorDimViewTag).size(), 1u);
    auto second = std::dynamic_pointer_cast<AttentionView>(overlays(*app, kErrorPanelTag).front());
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->detailLabel()->text(), "Busy");

    app->errorAlertViewHidden(false, ErrorPanelMode::ConnectionFailed, screen,
                              "");  // a third, while the second fades in: ignored
    // After a second, the old panel's fade has ended, and it has removed neither the new panel nor
    // the dim view.
    driver::wait(1);
    ASSERT_EQ(overlays(*app, kErrorPanelTag).size(), 1u);
    EXPECT_EQ(overlays(*app, kErrorPanelTag).front(), second);
    EXPECT_EQ(overlays(*app, kErrorDimViewTag).size(), 1u);
    // The new panel has finished fading in to full alpha.
    EXPECT_DOUBLE_EQ(second->alpha(), 1);
}

// A screen of the application that hosts the error panel.
class PanelScreen : public UVBaseViewController, public ErrorAlertHost {
public:
    // Counts Reload presses, so the test can prove that a panel gone with its screen is never
    // reloaded.
    void Push_ErrorAlertReloadButton(kit::Button&) override { ++reloads; }
    void Push_ErrorAlertCloseButton(kit::Button&) override {}
    int reloads = 0;
};

// A screen that leaves (popped by a link, say) takes its panel along, so no Reload over the next
// screen asks for it again; a panel of another host stays.
TEST_F(Overlays, AScreenThatLeavesTakesItsErrorPanelAlong) {
    auto navigation =
        std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().front());
    ASSERT_TRUE(navigation);
    // A host that is never pushed, so its panel has no screen to leave with.
    const auto other = HostScreen::create();
    for (const bool ownPanel : {true, false}) {
        SCOPED_TRACE(ownPanel ? "its own panel" : "another host's panel");
        auto screen = std::make_shared<PanelScreen>();
        navigation->pushViewController(screen, false);
        ASSERT_TRUE(driver::wait(1));
        // The own-panel case hosts the panel on the pushed screen; the other case hosts it on the
        // unpushed host.
        app->errorAlertViewHidden(false, ErrorPanelMode::ConnectionFailed,
                                  ownPanel ? std::shared_ptr<ErrorAlertHost>(screen) : other, "");
        ASSERT_TRUE(driver::wait(1));
        ASSERT_EQ(overlays(*app, kErrorPanelTag).size(), 1u);
        navigation->popViewController(false);
        ASSERT_TRUE(driver::wait(1));
        // Popping removes the panel and the dim view only when the leaving screen hosted them.
        EXPECT_EQ(overlays(*app, kErrorPanelTag).size(), ownPanel ? 0u : 1u);
        EXPECT_EQ(overlays(*app, kErrorDimViewTag).size(), ownPanel ? 0u : 1u);
        EXPECT_FALSE(driver::tap(driver::byText("Reload")) && ownPanel);
        EXPECT_EQ(screen->reloads, 0);
    }
    // Only the second iteration leaves a panel to tap, so the other host hears exactly one reload.
    EXPECT_EQ(other->heard, (std::vector<std::string>{"reload"}));
}

TEST_F(Overlays, HidingWithoutAPanelDoesNothing) {
    app->showIndicator();
    // The spinner from showIndicator is counted, so the check catches a hide that removes it while
    // no panel is up.
    const std::size_t before = app->window()->subviews().size();
    app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
    driver::wait(1);
    EXPECT_EQ(app->window()->subviews().size(), before);
}

TEST_F(Overlays, ThePanelModesFillItsTextsAndButtons) {
    // Registers a string for one message key, so the second case shows the key replaced by its
    // text and the third shows a message with no string as it stands.
    kit::Bundle::main().addStrings("en", {{"ERR_DUPLICATE", "That name is taken."}});
    const struct {
        ErrorPanelMode mode;
        const char* message;
        const char* title;
        const char* detail;
        const char* button;
        kit::Rect buttonFrame;
        const char* heard;
        bool cancelShown;
    } cases[] = {
        {ErrorPanelMode::ConnectionFailed, "", "Communication failed.",
         "We're afraid to ask you but please check your connection status and try again.", "Reload",
         kit::Rect(164, 190, 139, 41), "reload", true},
        {ErrorPanelMode::ServiceMessage, "ERR_DUPLICATE", "Error", "That name is taken.", "Close",
         kit::Rect(90, 190, 139, 41), "close", false},
        {ErrorPanelMode::ServiceMessage, "Something else went wrong", "Error", "Something else went wrong", "Close",
         kit::Rect(90, 190, 139, 41), "close", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto screen = HostScreen::create();
        // Each case uses a new host, so heard holds only this case's button.
        app->errorAlertViewHidden(false, c.mode, screen, c.message);
        auto panel = std::dynamic_pointer_cast<AttentionView>(overlays(*app, kErrorPanelTag).front());
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->titleLabel()->text(), c.title);
        EXPECT_EQ(panel->detailLabel()->text(), c.detail);
        EXPECT_EQ(panel->reloadButton()->frame(), c.buttonFrame);
        EXPECT_EQ(static_cast<bool>(driver::find(driver::byText("Cancel"))), c.cancelShown);
        ASSERT_TRUE(driver::tap(driver::byText(c.button)));
        EXPECT_EQ(screen->heard, std::vector<std::string>{c.heard});
        // Hiding and waiting out the fade before the next case makes front() find that case's
        // panel alone.
        app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
        driver::wait(0.6);
    }
}

TEST_F(Overlays, APanelWithoutHostHasButtonsThatDoNothing) {
    // With no host, the buttons get no touch-up actions, so a tap on them calls nothing.
    app->errorAlertViewHidden(false, ErrorPanelMode::ConnectionFailed, nullptr, "");
    auto panel = std::dynamic_pointer_cast<AttentionView>(overlays(*app, kErrorPanelTag).front());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->reloadButton()->hasActions(kit::ControlEventTouchUpInside));
    EXPECT_FALSE(panel->closeButton()->hasActions(kit::ControlEventTouchUpInside));
}

TEST_F(Overlays, TheDownloadOverlayGivesWayToTheSpinnerAndGoesAway) {
    auto screen = HostScreen::create();
    // The download overlay is a half-transparent black dim view plus a close button, both direct
    // subviews of the window.
    app->showWallpaperDownloadView(true, screen);
    ASSERT_EQ(overlays(*app, kDownloadDimViewTag).size(), 1u);
    EXPECT_EQ(overlays(*app, kDownloadDimViewTag).front()->backgroundColor(), kit::Color::rgba(0, 0, 0, 0.5));
    auto close = std::dynamic_pointer_cast<kit::Button>(overlays(*app, kDownloadCloseButtonTag).front());
    ASSERT_TRUE(close);
    EXPECT_EQ(close->frame(), kit::Rect(285, 25, 30, 30));
    EXPECT_EQ(close->backgroundImage()->name(), "batsu.png");
    // The close button reports to the host that opened the overlay.
    ASSERT_TRUE(driver::tap(driver::Element(close)));
    EXPECT_EQ(screen->heard, std::vector<std::string>{"download close"});

    app->hideCloseButton();
    // A second call has to keep exactly one spinner and no close button.
    app->hideCloseButton();
    EXPECT_TRUE(overlays(*app, kDownloadCloseButtonTag).empty());
    auto spinners = overlays(*app, kWindowSpinnerTag);
    ASSERT_EQ(spinners.size(), 1u);
    auto spinner = std::dynamic_pointer_cast<kit::ActivityIndicatorView>(spinners.front());
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->style(), kit::ActivityIndicatorStyle::WhiteLarge);
    // The spinner is a large white one, turning, and centered in the window.
    EXPECT_EQ(spinner->center(), (kit::Point{app->window()->bounds().width() / 2, app->window()->bounds().height() / 2}));

    // Hiding the overlay takes away its dim view and the spinner that replaced the close button.
    app->showWallpaperDownloadView(false, nullptr);
    EXPECT_TRUE(overlays(*app, kDownloadDimViewTag).empty());
    EXPECT_TRUE(overlays(*app, kWindowSpinnerTag).empty());
}

TEST_F(Overlays, HidingTheDownloadOverlayWhenNoneIsShownKeepsTheSpinner) {
    app->showIndicator();
    // No overlay is shown, so the spinner from showIndicator must survive the hide.
    app->showWallpaperDownloadView(false, nullptr);
    EXPECT_EQ(overlays(*app, kWindowSpinnerTag).size(), 1u);
}

class RulesPage : public Overlays {
protected:
    void SetUp() override {
        Overlays::SetUp();
        // The page's language comes from the first preferred language, ja here.
        AppSettings::shared().set("web_base_url", "https://www.tavelin.app");
        kit::Device::current().preferredLanguages = {"ja", "en"};
        host = HostScreen::create();
        page = AttentionWebView::create(kit::Rect(0, 0, 320, 367));
        app->window()->addSubview(page);
        // The page address writes its host in a different letter case from web_base_url.
        page->setAttentionData("What is 'Report Function'", "https://WWW.tavelin.app/report/", host, 7);
    }
    // Returns whether the web view lets the link load in place.
    bool click(const std::string& url) { return page->webView()->clickLink(*kit::URL::parse(url)); }
    std::shared_ptr<HostScreen> host;
    std::shared_ptr<AttentionWebView> page;
};

TEST_F(RulesPage, ThePageIsPostedWithTheLanguageAndSpinsUntilLoaded) {
    const kit::URLRequest& request = page->webView()->request();
    EXPECT_EQ(request.url.absoluteString(), "https://WWW.tavelin.app/report/");
    EXPECT_EQ(request.method, "POST");
    // The page is posted with a locale of the first preferred language as its only form field.
    EXPECT_EQ(kit::stringFromData(request.body), "locale=ja");
    // The URL cache is emptied exactly once when the page is set up.
    EXPECT_EQ(kit::URLCache::sharedURLCache().removeAllCachedResponsesCount(), 1);
    EXPECT_EQ(page->titleLabel()->text(), "What is 'Report Function'");
    EXPECT_TRUE(page->indicator()->isAnimating());

    kit::Application::shared().setNetworkActivityIndicatorVisible(true);
    // Finishing the load stops the page's spinner and also turns off the network activity
    // indicator that was set just before.
    page->webView()->finishLoad();
    EXPECT_FALSE(page->indicator()->isAnimating());
    EXPECT_FALSE(kit::Application::shared().isNetworkActivityIndicatorVisible());
}

TEST_F(RulesPage, AFailedLoadLeavesTheSpinnerTurning) {
    // A failed load leaves the spinner turning, so the page never looks finished.
    page->webView()->failLoad(kit::Error{"NSURLErrorDomain", -1009, "offline"});
    EXPECT_TRUE(page->indicator()->isAnimating());
}

TEST_F(RulesPage, TheServicePageAnswersItsTwoCommandsAndSwallowsTheOthers) {
    // The commands are answered only after the service page has loaded.
    page->webView()->finishLoad();
    const struct {
        const char* link;
        std::vector<std::string> heard;
    } cases[] = {
        {"tavelin://app/rule_agree", {"rules ok"}},
        {"tavelin://anything/rule_cancel", {"rules close"}},
        {"TAVELIN:///rule_agree?x=1", {"rules ok"}},
        {"tavelin://app/rule_other", {}},
        {"tavelin://app", {}},
        {"tavelin://app/", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        host->heard.clear();
        // Every app-scheme link is kept from loading, and the page's own request is left in place,
        // whether or not the link ran a command.
        EXPECT_FALSE(click(c.link));
        EXPECT_EQ(host->heard, c.heard);
        EXPECT_EQ(page->webView()->request().url.absoluteString(), "https://WWW.tavelin.app/report/");
    }
}

TEST_F(RulesPage, OtherLinksLoadAndTheirPagesCannotSpeakForTheService) {
    // Web links elsewhere load in the page.
    EXPECT_TRUE(click("https://elsewhere.example/rules"));
    page->webView()->finishLoad();
    // Once another page has loaded, the app-scheme command is still kept from loading but reaches
    // no one.
    EXPECT_FALSE(click("tavelin://app/rule_agree"));
    EXPECT_TRUE(host->heard.empty());
}

TEST_F(RulesPage, TheCloseButtonCallsTheHost) {
    ASSERT_TRUE(driver::tap(driver::Element(page->closeButton())));
    // Tapping close only tells the host, which then decides whether the page goes.
    EXPECT_EQ(host->heard, std::vector<std::string>{"rules close"});
    EXPECT_EQ(page->superview(), app->window());  // the host decides what closing does
}

TEST_F(RulesPage, ItsOwnCloseTakesTheOverlayAway) {
    // Calling the close handler directly removes the page from the window without telling the
    // host.
    page->Push_AlertWebviewCloseButton(*page->closeButton());
    EXPECT_EQ(page->superview(), nullptr);
    EXPECT_TRUE(host->heard.empty());
}

}  // namespace
}  // namespace coretest
