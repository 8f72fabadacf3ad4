// The own page's capture sharing against the local service and the Facebook and Twitter stand-ins,
// signed in as demo (two captures, a linked Twitter account "1001", no Facebook one).
#include <gtest/gtest.h>

#include "SampleUsers.h"
#include "SocialStandIns.h"
#include "TestServer.h"
#include "UserListScreenFixture.h"
#include "community/HomeImageCell.h"
#include "community/MyPageTopViewController.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/AttentionView.h"
#include "core/ui/IconButton.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"
#include "foundation/URLConnection.h"
#include "foundation/UserDefaults.h"
#include "social/FacebookManager.h"
#include "social/SocialTokens.h"
#include "social/TwitterManager.h"
#include "social/TwitterPostViewController.h"
#include "support/SocialSessions.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/DocumentInteractionController.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Window.h"

namespace mypagesharing {
namespace {

using kit::driver::Element;

// Finish notifications of the two link requests; SetUp listens to both so sent() reports their
// parameters.
constexpr const char* kFacebookLink = "FacebookRegistDidReceivesData";
constexpr const char* kTwitterLink = "TwitterRegistDidReceivesData";
// The refusal text both networks show when the signed-in account is listed for another user.
constexpr const char* kAlreadyUsed = "This sns account has already been used.";
// Index of the capture used throughout, both in the user's home images and in the cell's image
// buttons.
constexpr int kCapture = 1;

class MyPageSharing : public userlisttest::UserListScreenTest {
protected:
    void SetUp() override {
        UserListScreenTest::SetUp();
        social = std::make_unique<servicetest::SocialStandIns>();
        useSocialNetworks(social->networks());
        listen(kFacebookLink);
        listen(kTwitterLink);
    }
    void TearDown() override {
        kit::URLConnection::setInterceptor(nullptr);
        servicetest::SocialStandIns::resetManagers();
        UserListScreenTest::TearDown();
        social.reset();
    }
    std::shared_ptr<MyPageTopViewController> open() {
        // Signs in and launches, passing "FirstMypageRead", before the page is created and shown.
        logIn(kDemo);
        launch({"FirstMypageRead"});
        auto page = MyPageTopViewController::create();
        show(page);
        return page;
    }
    void linkFacebookToDemo() {
        // Lists a Facebook account for demo at the service, which makes isFBLogin() true on
        // opening.
        store->execute("INSERT INTO social_accounts (network, sns_id, user_id) VALUES ('facebook', '2999', ?)",
                       {kDemo});
    }
    // Taps the capture's image in the cell at {2, 0} and picks entry in the alert that appears;
    // thenSettle false leaves the chosen work in progress for the caller. A failed ASSERT returns
    // from this helper only.
    static void chooseOnCapture(MyPageTopViewController& page, const char* entry, bool thenSettle = true) {
        auto cell = std::dynamic_pointer_cast<HomeImageCell>(page.user_table()->cellForRowAtIndexPath({2, 0}));
        ASSERT_TRUE(cell);
        ASSERT_EQ(kit::driver::tap(Element(cell->home_images()[kCapture])).error, "");
        ASSERT_TRUE(kit::driver::pressAlertButton(entry));
        if (thenSettle) settle();
    }
    static std::string previewAddress(const MyPageTopViewController& page) {
        // For example, a capture with id 7 gives the web base URL followed by
        // "/capture/preview/7".
        return AppSettings::shared().webBaseURL() + "/capture/preview/" +
               std::to_string(capture(page)["id"].intValue());
    }
    static const kit::Value& capture(const MyPageTopViewController& page) {
        // A reference into the page's user data, good only while the page keeps that user.
        return (*page.user()->homeImages())[kCapture];
    }
    // The feed dialog in front shares the capture.
    static void expectCaptureFeed(const MyPageTopViewController& page) {
        // Empty when no feed dialog is shown, which the tests use to check that none opened.
        const kit::Dict feed = shownFeedDialog();
        EXPECT_EQ(feed["link"].stringValue(), previewAddress(page));
        EXPECT_EQ(feed["picture"].stringValue(), capture(page)["image"].stringValue());
        EXPECT_EQ(feed["name"].stringValue(), localized("Capture on my home screen"));
    }
    // The composer in front tweets the capture.
    void expectCaptureTweet(const MyPageTopViewController& page) {
        auto composer = frontAs<TwitterPostViewController>();
        ASSERT_TRUE(composer);
        // The caption runs straight into the address with no separator.
        EXPECT_EQ(composer->text(), localized("Capture on my home screen") + previewAddress(page));
    }
    void signInToFacebook(const std::string& id) {
        ASSERT_TRUE(social->answerSignIn("facebook", {SNSSignInAnswer::Kind::Success, id, "Demo", ""}));
        settle();
    }

    std::unique_ptr<servicetest::SocialStandIns> social;
};

TEST_F(MyPageSharing, AValidFacebookSessionOpensTheFeedDialogAtOnceLinkedOrNot) {
    // The not-listed round runs first because the listed round's inserted row stays for the rest
    // of the test.
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed" : "not listed");
        if (listed) linkFacebookToDemo();
        auto page = open();
        ASSERT_EQ(page->isFBLogin(), listed);
        support::setFacebookSessionValid(true);
        chooseOnCapture(*page, "Share on Facebook");
        expectCaptureFeed(*page);
        // A valid session shares at once: no link request and no sign-in in progress.
        EXPECT_TRUE(sent(kFacebookLink).empty());
        EXPECT_FALSE(FacebookManager::sharedManager().isSigningIn());
        // Closing the dialog and returning to the root leaves the second round a fresh page.
        ASSERT_TRUE(closeFeedDialog());
        navigation()->popToRootViewController(false);
        settle();
    }
}

struct FacebookSignInCase {
    const char* name;
    const char* id;    // the account signed in to
    bool listed;       // the service lists a Facebook account of demo's
    // Whether exactly one link request is recorded.
    bool linkSent;
    bool shared;       // the feed dialog opens and the friends are asked
    const char* refusal;  // the error panel's text, or nullptr
};

class FacebookSignIn : public MyPageSharing, public testing::WithParamInterface<FacebookSignInCase> {};

TEST_P(FacebookSignIn, SignsInLinksWhenNotListedThenShares) {
    const auto& c = GetParam();
    if (c.listed) linkFacebookToDemo();
    auto page = open();
    chooseOnCapture(*page, "Share on Facebook");
    // Nothing is shared before the sign-in is answered.
    EXPECT_TRUE(shownFeedDialog().empty());
    signInToFacebook(c.id);

    // The link request goes out only when the service lists no Facebook account for demo.
    ASSERT_EQ(sent(kFacebookLink).size(), c.linkSent ? 1u : 0u);
    if (c.linkSent) {
        const kit::Dict params = sent(kFacebookLink)[0];
        EXPECT_EQ(params["account_type"].stringValue(), "facebook");
        EXPECT_EQ(params["sns_id"].stringValue(), c.id);
        EXPECT_FALSE(params["access_token"].stringValue().empty());
        if (!c.refusal) {
            // The sent token matches the stored one; this is checked only when no refusal follows.
            EXPECT_EQ(params["access_token"].stringValue(), social_tokens::read(social_tokens::kFacebookToken));
        }
        // The link is recorded as the page's last request.
        EXPECT_EQ(page->nowSendAPI(), UserPageScreen::Request::FacebookLink);
    }
    if (c.shared) expectCaptureFeed(*page);
    EXPECT_EQ(shownFeedDialog().empty(), !c.shared);
    // The friends list is asked for exactly once, and only when the capture is shared.
    EXPECT_EQ(social->facebookRequests("/me/friends"), c.shared ? 1 : 0);
    auto panel = errorPanel();
    EXPECT_EQ(static_cast<bool>(panel), c.refusal != nullptr);
    if (panel && c.refusal) {
        EXPECT_EQ(panel->detailLabel()->text(), localized(c.refusal));
    }
    // Only the account of another user signs out.
    EXPECT_EQ(FacebookManager::sharedManager().isSessionValid(), c.refusal == nullptr);
}

// A new account links and shares; a listed one shares without linking; another user's account
// links, is refused and does not share.
INSTANTIATE_TEST_SUITE_P(
    Cases, FacebookSignIn,
    testing::Values(FacebookSignInCase{"NewAccount", "3001", false, true, true, nullptr},
                    FacebookSignInCase{"ListedAccount", "3001", true, false, true, nullptr},
                    FacebookSignInCase{"AnotherUsersAccount", "2001", false, true, false, kAlreadyUsed}),
    [](const testing::TestParamInfo<FacebookSignInCase>& info) { return std::string(info.param.name); });

// The link request is an effect at the service: its reply is applied when the page was left meanwhile.
TEST_F(MyPageSharing, ALinkReplyThatComesWhileThePageIsCoveredIsStillApplied) {
    // Holds every /account/create reply back for five seconds, so the page can be covered before
    // the link reply arrives.
    kit::URLConnection::setInterceptor([](const kit::URLRequest& request) {
        kit::URLConnection::Interception plan;
        if (request.url.path().ends_with("/account/create")) plan.delay = 5;
        return plan;
    });
    auto page = open();
    chooseOnCapture(*page, "Share on Facebook");
    signInToFacebook("2001");  // another user's account: the refusal signs it out
    // Covers the page with another controller while the link reply is still held.
    navigation()->pushViewController(std::make_shared<kit::ViewController>(), false);
    settle();
    // sent() records on the finish notification, so the request shows up only once its reply has
    // arrived.
    EXPECT_TRUE(sent(kFacebookLink).empty());  // still held back
    // Six seconds is longer than the five-second hold.
    ASSERT_TRUE(kit::driver::wait(6));
    EXPECT_EQ(sent(kFacebookLink).size(), 1u);
    // The refusal's sign-out is applied even though the page was covered.
    EXPECT_FALSE(FacebookManager::sharedManager().isSessionValid());
}

// A failed link request: Reload builds it again from what is stored then; with the token gone it
// sends nothing and the panel closes.
TEST_F(MyPageSharing, AFailedFacebookLinkIsReloadedFromTheValuesStoredThen) {
    for (const bool signedOutMeanwhile : {false, true}) {
        SCOPED_TRACE(signedOutMeanwhile ? "signed out meanwhile" : "still signed in");
        auto page = open();
        chooseOnCapture(*page, "Share on Facebook");
        // The service is unreachable when the sign-in completes, so the link request fails.
        serviceReachable(false);
        signInToFacebook("3001");
        auto panel = errorPanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->titleLabel()->text(), localized("Communication failed."));
        EXPECT_EQ(page->nowSendAPI(), UserPageScreen::Request::FacebookLink);
        serviceReachable(true);
        // Signing out here clears what Reload would read.
        if (signedOutMeanwhile) FacebookManager::sharedManager().logout();
        // The token is read after any sign-out, so it is the value Reload must find.
        const std::string token = social_tokens::read(social_tokens::kFacebookToken);
        const std::size_t linksBefore = sent(kFacebookLink).size();

        ASSERT_TRUE(kit::driver::tap(Element(panel->reloadButton())));
        settle();
        EXPECT_FALSE(errorPanel());
        // The count is taken as a difference because earlier failed attempts may already be
        // recorded.
        ASSERT_EQ(sent(kFacebookLink).size() - linksBefore, signedOutMeanwhile ? 0u : 1u);
        if (!signedOutMeanwhile) {
            EXPECT_EQ(sent(kFacebookLink).back()["access_token"].stringValue(), token);
            expectCaptureFeed(*page);
            ASSERT_TRUE(closeFeedDialog());
        }
        // Resetting the managers and removing any link row lets the second round start signed out
        // and not listed.
        servicetest::SocialStandIns::resetManagers();
        store->execute("DELETE FROM social_accounts WHERE network = 'facebook' AND user_id = ?", {kDemo});
        navigation()->popToRootViewController(false);
        settle();
    }
}

TEST_F(MyPageSharing, AnUnreadableLinkReplyShowsTheFailurePanelAndSignsOut) {
    auto page = open();
    loopback::TestServer standIn;
    // The local server answers the link request with an HTML page instead of data.
    standIn.on("POST", "/account/create", [](const loopback::RecordedRequest&) {
        return loopback::Reply{200, "<html><body>502 Bad Gateway</body></html>", "text/html"};
    });
    // Points the app's requests at the local server before the sign-in sends the link.
    AppSettings::shared().set("api_base_url", standIn.baseURL());
    chooseOnCapture(*page, "Share on Facebook");
    signInToFacebook("3001");
    auto panel = errorPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->titleLabel()->text(), localized("Communication failed."));
    // An unreadable reply signs out the same way as a refusal.
    EXPECT_FALSE(FacebookManager::sharedManager().isSessionValid());
    EXPECT_TRUE(shownFeedDialog().empty());
}

struct TwitterSignInCase {
    const char* name;
    const char* owner;    // who the service lists Twitter "1001" for: "demo", "aki" or "nobody"
    bool linkSent;
    const char* refusal;  // the error panel's text, or nullptr
};

class TwitterSignIn : public MyPageSharing, public testing::WithParamInterface<TwitterSignInCase> {};

TEST_P(TwitterSignIn, SignsInOnThePinPageLinksWhenNotListedThenOpensTheComposer) {
    const auto& c = GetParam();
    // Owner "nobody" removes every Twitter link; "aki" moves it to that sample user; "demo" keeps
    // the sample row.
    if (std::string(c.owner) == "nobody")
        store->execute("DELETE FROM social_accounts WHERE network = 'twitter'");
    if (std::string(c.owner) == "aki")
        store->execute("UPDATE social_accounts SET user_id = ? WHERE network = 'twitter'", {kAki});
    auto page = open();
    chooseOnCapture(*page, "Share on Twitter");
    // Completes the pin-page sign-in for Twitter account "1001".
    ASSERT_TRUE(social->answerSignIn("twitter", {SNSSignInAnswer::Kind::Success, "1001", "demo_tw", ""}));
    settle();

    // The link request goes out unless the service already lists "1001" for demo.
    ASSERT_EQ(sent(kTwitterLink).size(), c.linkSent ? 1u : 0u);
    if (c.linkSent) {
        const kit::Dict params = sent(kTwitterLink)[0];
        EXPECT_EQ(params["account_type"].stringValue(), "twitter");
        EXPECT_EQ(params["sns_id"].stringValue(), "1001");
        EXPECT_FALSE(params["token_key"].stringValue().empty());
        EXPECT_FALSE(params["token_secret"].stringValue().empty());
        EXPECT_EQ(page->nowSendAPI(), UserPageScreen::Request::TwitterLink);
    }
    // The account name is stored after every sign-in, refused or not.
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("twitter_account_name"), "demo_tw");
    auto panel = errorPanel();
    EXPECT_EQ(static_cast<bool>(panel), c.refusal != nullptr);
    if (panel && c.refusal) {
        EXPECT_EQ(panel->detailLabel()->text(), localized(c.refusal));
    }
    // A refusal leaves Twitter signed out.
    EXPECT_EQ(TwitterManager::sharedManager().isAuthorized(), c.refusal == nullptr);
    // The follow check comes with a link the service made.
    EXPECT_EQ(social->twitterRequests("/1.1/friendships/show.json"), c.linkSent && !c.refusal ? 1 : 0);
    // A refused sign-in opens no composer, so the rest does not apply.
    if (c.refusal) {
        EXPECT_FALSE(frontAs<TwitterPostViewController>());
        return;
    }
    expectCaptureTweet(*page);

    // Signed in, the next share opens the composer at once.
    navigation()->popViewController(false);
    settle();
    chooseOnCapture(*page, "Share on Twitter");
    expectCaptureTweet(*page);
    // Nothing is presented for a second sign-in.
    EXPECT_FALSE(page->presentedViewController());
    // The second share sends no further link request.
    EXPECT_EQ(sent(kTwitterLink).size(), c.linkSent ? 1u : 0u);
}

// A new account links and tweets; a listed one tweets without linking; one listed for another user
// links, is refused and gets no composer.
INSTANTIATE_TEST_SUITE_P(Cases, TwitterSignIn,
                         testing::Values(TwitterSignInCase{"NewAccount", "nobody", true, nullptr},
                                         TwitterSignInCase{"ListedAccount", "demo", false, nullptr},
                                         TwitterSignInCase{"AnotherUsersAccount", "aki", true, kAlreadyUsed}),
                         [](const testing::TestParamInfo<TwitterSignInCase>& info) {
                             return std::string(info.param.name);
                         });

struct InstagramCase {
    const char* name;
    bool installed;         // "instagram://app" opens
    bool takenByAnApp;      // an application opens the file's type
    bool pictureMissing;    // the capture's download fails
    // The download cover is closed before the capture arrives.
    bool closedWhileLoading;
    bool fileWritten;
    bool menuShown;
    bool alert;             // "Corresponding application is not being installed."
};

class InstagramHandOver : public MyPageSharing, public testing::WithParamInterface<InstagramCase> {
protected:
    void TearDown() override {
        // Clears the installed schemes and document applications set by the case, so they cannot
        // reach other tests.
        kit::Application::shared().setInstalledSchemes({});
        kit::DocumentInteractionController::resetApplications();
        MyPageSharing::TearDown();
    }
};

TEST_P(InstagramHandOver, WritesTheCaptureAndOffersTheOpenInMenu) {
    const auto& c = GetParam();
    // Only the instagram scheme is reported installed.
    if (c.installed) kit::Application::shared().setInstalledSchemes({"instagram"});
    if (c.takenByAnApp)
        kit::DocumentInteractionController::setApplicationsForType("com.instagram.exclusivegram", {"Instagram"});
    // Pointing the capture at an image that is not there makes its download fail.
    if (c.pictureMissing) store->execute("UPDATE home_images SET image = 'missing.png' WHERE user_id = ?", {kDemo});
    // The capture is written to Documents as image.igo; any file left by an earlier run is removed
    // first so existence reflects this run only.
    const auto file = kit::Sandbox::current().documents() / "image.igo";
    std::filesystem::remove(file);
    auto page = open();

    // Settling is skipped when the case closes early, so the download cover is still up to tap.
    chooseOnCapture(*page, "Share on Instagram", !c.closedWhileLoading);
    if (c.closedWhileLoading) {
        ASSERT_TRUE(app->window()->viewWithTag(kDownloadDimViewTag));
        EXPECT_FALSE(page->activityView()->isHidden());
        ASSERT_TRUE(kit::driver::tap(Element(app->window()->viewWithTag(kDownloadCloseButtonTag))));
        settle();
    }
    EXPECT_EQ(std::filesystem::exists(file), c.fileWritten);
    if (c.fileWritten) {
        const auto bytes = kit::files::read(file);
        ASSERT_TRUE(bytes);
        // The written bytes must decode as an image.
        EXPECT_TRUE(kit::Image::imageWithData(*bytes));
    }
    auto menu = kit::DocumentInteractionController::menuShown();
    EXPECT_EQ(static_cast<bool>(menu), c.menuShown);
    if (menu) {
        // The open-in menu is anchored to the page's view, over its whole frame.
        EXPECT_EQ(menu->menuView(), page->view());
        EXPECT_EQ(menu->menuRect(), page->view()->frame());
    }
    EXPECT_EQ(alertMessage() == "Corresponding application is not being installed.", c.alert);
    // Every case ends with the download cover gone and the activity view hidden.
    EXPECT_FALSE(app->window()->viewWithTag(kDownloadDimViewTag));
    EXPECT_TRUE(page->activityView()->isHidden());
}

// Without the app nothing is written and the alert shows; with no application for the file it is
// written but no menu opens and the alert shows; a failed download or a close while loading writes
// nothing and shows no alert.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstagramHandOver,
    testing::Values(InstagramCase{"NotInstalled", false, true, false, false, false, false, true},
                    InstagramCase{"Installed", true, true, false, false, true, true, false},
                    InstagramCase{"NoApplicationTakesTheFile", true, false, false, false, true, false, true},
                    InstagramCase{"PictureMissing", true, true, true, false, false, false, false},
                    InstagramCase{"ClosedWhileLoading", true, true, false, true, false, false, false}),
    [](const testing::TestParamInfo<InstagramCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mypagesharing
