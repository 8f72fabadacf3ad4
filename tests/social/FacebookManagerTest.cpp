#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FacebookStandInFixture.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "driver/Dialogs.h"
#include "driver/Find.h"
#include "driver/Reset.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "driver/WebPages.h"
#include "foundation/UserDefaults.h"
#include "services/FacebookDialog.h"
#include "social/SocialTokens.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

namespace {

using facebook_standin::Fault;
using socialtest::FacebookScreenTest;

// Alert text the manager is expected to show when the browser sign-in fails, including when the
// return link carries an unusable expiry.
const std::string kFailedSignIn = "Failed to connection, or connection was canceled in the middle.";
// Alert text expected when a Graph request fails, whether from a transport fault, a bad reply or a
// missing session.
const std::string kFailedGraph = "Facebook consolidation failed.";

// Splits the query of an address into name-to-value pairs, percent-unescaping each value; the
// fragment is not read. A pair without '=' maps to an empty value, and a value that cannot be
// unescaped becomes "?". A later duplicate name overwrites an earlier one, and an unparsable
// address gives an empty map. For example "?a=1&b&c=x%2Cy" gives a → "1", b → "" and c → "x,y".
std::map<std::string, std::string> queryOf(const std::string& address) {
    std::map<std::string, std::string> pairs;
    const auto url = kit::URL::parse(address);
    const std::string query = url ? url->query() : "";
    std::string_view rest = query;
    while (!rest.empty()) {
        const auto end = rest.find('&');
        const auto pair = rest.substr(0, end);
        const auto equals = pair.find('=');
        pairs[std::string(pair.substr(0, equals))] =
            kit::percentUnescape(equals == std::string_view::npos ? "" : pair.substr(equals + 1)).value_or("?");
        // A missing '&' means this was the last pair; otherwise the loop resumes past the
        // separator, so a trailing '&' simply ends it.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return pairs;
}

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

class FacebookManagerTest : public FacebookScreenTest {
protected:
    // The browser's return link for the sign-in under way, with its own state replaced.
    std::string returnLinkWithState(const std::string& state) const {
        // Builds the fragment form that carries token and expiry, with the state as its only
        // variable part, so a test can replay a state it captured.
        return "fb" + AppSettings::shared().value("facebook_app_id") +
               "://authorize#access_token=forged&expires_in=3600&state=" + state;
    }
    std::string storedToken() const { return social_tokens::read(social_tokens::kFacebookAccessTokenKey); }
    std::shared_ptr<kit::FacebookDialog> dialog() const {
        return std::dynamic_pointer_cast<kit::FacebookDialog>(screen->presentedViewController());
    }
    // Completes a full sign-in, then clears the screen's record so a test's expectations cover
    // only the callbacks its own steps cause.
    void signInAsAki() {
        manager.authorize();
        ASSERT_TRUE(signInInBrowser());
        ASSERT_TRUE(manager.isSessionValid());
        screen->heard.clear();
    }
};

TEST_F(FacebookManagerTest, SignInAsksTheFourPermissionsAndStoresTheKeysBeforeCallingTheScreenInOrder) {
    standIn->setTokenLifetime(600);
    manager.authorize();
    // authorize opens the dialog address in the browser and leaves the manager signing in until an
    // accepted return link arrives.
    EXPECT_TRUE(manager.isSigningIn());
    const auto asked = queryOf(lastBrowserURL());
    EXPECT_TRUE(lastBrowserURL().starts_with(standIn->baseURL() + "/dialog/oauth?"));
    EXPECT_EQ(asked.at("client_id"), AppSettings::shared().value("facebook_app_id"));
    EXPECT_EQ(asked.at("redirect_uri"), "fb" + AppSettings::shared().value("facebook_app_id") + "://authorize");
    EXPECT_EQ(asked.at("response_type"), "token");
    EXPECT_EQ(asked.at("scope"), "publish_stream,publish_actions,read_stream,read_friendlists");
    // The state is a per-sign-in value that the return link must echo; at least 16 characters are
    // required here.
    EXPECT_GE(asked.at("state").size(), 16u);

    ASSERT_TRUE(signInInBrowser());
    EXPECT_FALSE(manager.isSigningIn());
    // The link callback must come with the account id already stored, since the recording screen
    // reads it at call time. The name follows, then success, then the next step, in exactly this
    // order.
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"SucusessAddFacebookAccount 2001", "setMyname Aki",
                                                       "FacebookLoginSucess", "GoSecondStep"}));
    EXPECT_EQ(defaults().stringForKey("facebook_account_id"), "2001");
    EXPECT_TRUE(storedToken().starts_with("fbtoken-"));
    EXPECT_EQ(social_tokens::read(social_tokens::kFacebookToken), storedToken());
    EXPECT_FALSE(defaults().objectForKey("FBAccessTokenKey").isString());  // in the keychain only
    const auto expiry = defaults().objectForKey("FBExpirationDateKey");
    ASSERT_TRUE(expiry.isDate());
    EXPECT_EQ(*expiry.asDate(), kit::Date::now().addingTimeInterval(600));
    EXPECT_TRUE(alertMessage().empty());

    const auto graph = standIn->graphRequests();
    ASSERT_EQ(graph.size(), 1u);
    // %2C is an encoded comma.
    EXPECT_EQ(graph[0].target, "/me?fields=name%2Cpicture");  // the token travels in the header only
    EXPECT_EQ(graph[0].header("Authorization"), "Bearer " + storedToken());

    // Advancing 601 seconds puts the clock one second past the 600-second expiry, so the session
    // ends without any call.
    kit::Clock::advance(601);
    EXPECT_FALSE(manager.isSessionValid());
}

TEST_F(FacebookManagerTest, ASignInThatComesBackWithAnErrorAlertsAndTellsOnlyAScreenThatListens) {
    standIn->setRefusingSignIn(true);
    manager.authorize();
    ASSERT_TRUE(signInInBrowser());
    // A refused sign-in gives exactly one failure callback and the sign-in alert, and stores no
    // token.
    EXPECT_EQ(screen->heard, std::vector<std::string>{"FacebookLoginFailed"});
    EXPECT_EQ(alertMessage(), kFailedSignIn);
    EXPECT_FALSE(manager.isSessionValid());
    EXPECT_TRUE(storedToken().empty());
    EXPECT_FALSE(manager.isSigningIn());

    // The manager still alerts, so the count goes to 2. The old screen is no longer the main view
    // and stays at its single entry.
    auto deaf = std::make_shared<kit::ViewController>();  // no callbacks: hears nothing, still the alert
    manager.setMainView(deaf);
    manager.authorize();
    ASSERT_TRUE(signInInBrowser());
    EXPECT_EQ(alertCount(), 2u);
    EXPECT_EQ(screen->heard.size(), 1u);
}

TEST_F(FacebookManagerTest, OnlyTheReturnLinkOfTheSignInUnderWayIsTaken) {
    const std::string appLink = "fb" + AppSettings::shared().value("facebook_app_id") + "://authorize";
    // Each case is a link the manager must refuse with no side effect: no token, no callback, no
    // alert, and the pending sign-in left exactly as it was.
    const struct {
        const char* name;
        bool pending;
        std::string link;
    } cases[] = {
        {"no sign-in under way", false, appLink + "#access_token=forged&expires_in=3600&state=abc"},
        {"a foreign state", true, appLink + "#access_token=forged&expires_in=3600&state=abc"},
        {"no state", true, appLink + "#access_token=forged&expires_in=3600"},
        {"another app's scheme", true, "fb999://authorize#access_token=forged&expires_in=3600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // logout clears any sign-in left by the previous case, so a sign-in is pending only when
        // the authorize below runs.
        manager.logout();
        if (c.pending) manager.authorize();
        EXPECT_FALSE(manager.handleOpenURL(*kit::URL::parse(c.link)));
        EXPECT_EQ(manager.isSigningIn(), c.pending);
        EXPECT_FALSE(manager.isSessionValid());
        EXPECT_TRUE(storedToken().empty());
        EXPECT_TRUE(screen->heard.empty());
        EXPECT_EQ(alertCount(), 0u);
    }

    // A stale link: the state of a sign-in that has ended is not taken again.
    manager.logout();
    manager.authorize();
    const auto state = queryOf(lastBrowserURL()).at("state");
    ASSERT_TRUE(signInInBrowser());
    const auto token = storedToken();
    // Once the sign-in completes its state is spent: replaying it returns false and the stored
    // token stays the one just issued.
    EXPECT_FALSE(manager.handleOpenURL(*kit::URL::parse(returnLinkWithState(state))));
    EXPECT_EQ(storedToken(), token);

    // A link naming a pair twice, in its fragment or once in each part, is not taken, its state neither.
    for (const char* form : {"#access_token=t&expires_in=3600&state=%s&access_token=evil",
                             "?access_token=evil#access_token=t&expires_in=3600&state=%s",
                             "?state=%s#access_token=t&expires_in=3600&state=%s"}) {
        SCOPED_TRACE(form);
        manager.logout();
        manager.authorize();
        const auto pending = queryOf(lastBrowserURL()).at("state");
        std::string link = appLink + form;
        // Replaces every %s with the pending state; the last form has two, one in the query and
        // one in the fragment.
        for (auto at = link.find("%s"); at != std::string::npos; at = link.find("%s")) link.replace(at, 2, pending);
        EXPECT_FALSE(manager.handleOpenURL(*kit::URL::parse(link)));
        // A refused link leaves the sign-in pending, so a later proper link could still finish it.
        EXPECT_TRUE(manager.isSigningIn());
        EXPECT_FALSE(manager.isSessionValid());
    }
}

TEST_F(FacebookManagerTest, OnlyABoundedDecimalCountOfSecondsIsAnExpiry) {
    // Each value must be rejected: non-finite, overflowing, hexadecimal, exponent, signed, zero,
    // fractional, with an encoded space before or after, beyond 64 bits, or empty.
    for (const char* expiry : {"inf", "1e400", "nan", "0x10", "1e3", "+60", "-60", "0", "60.5", "%2060", "60%20",
                               "99999999999999999999", ""}) {
        SCOPED_TRACE(expiry);
        manager.logout();
        screen->heard.clear();
        // Alerts accumulate across iterations, so the expected count is taken relative to this
        // baseline.
        const std::size_t alertsBefore = alertCount();
        manager.authorize();
        const auto state = queryOf(lastBrowserURL()).at("state");
        const auto link = "fb" + AppSettings::shared().value("facebook_app_id") +
                          "://authorize#access_token=forged&expires_in=" + expiry + "&state=" + state;
        const auto url = kit::URL::parse(link);
        ASSERT_TRUE(url);
        // The link carries the pending state and so is taken (true), yet the sign-in then fails on
        // the expiry alone.
        EXPECT_TRUE(manager.handleOpenURL(*url));
        EXPECT_FALSE(manager.isSessionValid());
        EXPECT_TRUE(storedToken().empty());
        EXPECT_FALSE(defaults().objectForKey("FBExpirationDateKey").isDate());
        EXPECT_EQ(screen->heard, std::vector<std::string>{"FacebookLoginFailed"});
        EXPECT_EQ(alertCount(), alertsBefore + 1);
        EXPECT_EQ(alertMessage(), kFailedSignIn);
    }
    manager.logout();
    manager.authorize();
    const auto state = queryOf(lastBrowserURL()).at("state");
    // 5184000 seconds, sixty days, is accepted and stored as now plus that interval.
    EXPECT_TRUE(manager.handleOpenURL(*kit::URL::parse(
        "fb" + AppSettings::shared().value("facebook_app_id") + "://authorize#access_token=t&expires_in=5184000&state=" +
        state)));
    EXPECT_TRUE(manager.isSessionValid());
    EXPECT_EQ(*defaults().objectForKey("FBExpirationDateKey").asDate(), kit::Date::now().addingTimeInterval(5184000));
}

TEST_F(FacebookManagerTest, AFailedGraphRequestOrAProfileWithoutAnExactIdAlertsAndStoresNoAccount) {
    // Transport faults and malformed profiles; every case must end as a failed Graph request with
    // no account id stored.
    const struct {
        const char* name;
        Fault fault;
        facebook_standin::Account account;
    } cases[] = {{"401", Fault::Unauthorized, {}},
                 {"500", Fault::ServerError, {}},
                 {"302 without a Location, with the profile", Fault::FoundWithoutLocation, {}},
                 {"not JSON", Fault::Garbage, {}},
                 {"no id", Fault::None, {"", "Aki"}},
                 {"past 64 bits", Fault::None, {"123456789012345678901234567890", "Aki"}},
                 {"18446744073709551617", Fault::None, {"18446744073709551617", "Aki"}},
                 {"negative", Fault::None, {"-5", "Aki"}},
                 {"not whole", Fault::None, {"1.5", "Aki"}},
                 {"not decimal", Fault::None, {"12abc", "Aki"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager.logout();
        screen->heard.clear();
        standIn->setFault(c.fault);
        standIn->setAccount(c.account);
        manager.authorize();
        ASSERT_TRUE(signInInBrowser());
        EXPECT_EQ(screen->heard, std::vector<std::string>{"FacebookLoginFailed"});
        EXPECT_EQ(alertMessage(), kFailedGraph);
        EXPECT_EQ(defaults().stringForKey("facebook_account_id"), "");
        // The token from the browser sign-in remains valid after the Graph failure.
        EXPECT_TRUE(manager.isSessionValid());  // the screen decides whether to end it
        // The network activity indicator must be off again after the failed request.
        EXPECT_FALSE(kit::Application::shared().isNetworkActivityIndicatorVisible());
    }
}

TEST_F(FacebookManagerTest, AProfileWithoutANameLinksByItsId) {
    standIn->setAccount({"9801", ""});
    manager.authorize();
    ASSERT_TRUE(signInInBrowser());
    // No setMyname call comes when the name is empty; the account is still linked by its id.
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"SucusessAddFacebookAccount 9801", "FacebookLoginSucess",
                                                       "GoSecondStep"}));
    EXPECT_EQ(defaults().stringForKey("facebook_account_id"), "9801");
    EXPECT_EQ(alertCount(), 0u);
    EXPECT_FALSE(kit::Application::shared().isNetworkActivityIndicatorVisible());
}

TEST_F(FacebookManagerTest, WithoutASessionAGraphRequestSendsNothingAndFails) {
    std::vector<bool> heard;
    // The bool tells whether the friends list was stored.
    manager.getFriendsList([&heard](bool stored) { heard.push_back(stored); });
    // Even without a session the failure is delivered on a later loop turn, not inside the call.
    EXPECT_TRUE(heard.empty());  // as a reply would, on a later turn
    kit::driver::runUntilIdle();
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(screen->heard, std::vector<std::string>{"FacebookLoginFailed"});
    EXPECT_EQ(alertMessage(), kFailedGraph);
    EXPECT_TRUE(standIn->graphRequests().empty());
    EXPECT_EQ(standIn->refused(), 0);
}

TEST_F(FacebookManagerTest, AGraphReplyCallsBackTheScreenThatAskedThoughAnotherTookTheManagerSince) {
    signInAsAki();
    const std::vector<std::string> profile = {"SucusessAddFacebookAccount 2001", "setMyname Aki",
                                              "FacebookLoginSucess", "GoSecondStep"};
    const struct {
        const char* name;
        Fault fault;
        std::vector<std::string> heard;
    } cases[] = {{"the profile", Fault::None, profile}, {"a failure", Fault::ServerError, {"FacebookLoginFailed"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->heard.clear();
        standIn->setFault(c.fault);
        // screen is the main view when the profile is asked for; later replaces it before the
        // reply comes back.
        manager.setMainView(screen);
        manager.getMyProfile();
        auto later = std::make_shared<socialtest::FacebookCalledBack>();
        manager.setMainView(later);
        kit::driver::runUntilIdle();
        // Both the success and failure paths go to the screen that asked, and none to the one that
        // took over.
        EXPECT_EQ(screen->heard, c.heard);
        EXPECT_TRUE(later->heard.empty());
    }
}

TEST_F(FacebookManagerTest, TheFriendsReplyIsStoredWithoutCallingTheScreen) {
    signInAsAki();
    // Three friends given in this order; the stored array keeps it.
    standIn->setFriends({{"2101", "Mina"}, {"2102", "Sora"}, {"2103", "Taro"}});
    std::vector<bool> heard;
    manager.getFriendsList([&heard](bool stored) { heard.push_back(stored); });
    kit::driver::runUntilIdle();
    EXPECT_EQ(heard, std::vector<bool>{true});
    // The friends reply goes only to the completion block; the screen hears nothing.
    EXPECT_TRUE(screen->heard.empty());
    const auto stored = defaults().objectForKey("facebook_friends_list");
    const auto* friends = stored.asArray();
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->size(), 3u);
    EXPECT_EQ((*friends)[2]["name"].stringValue(), "Taro");
    EXPECT_EQ((*friends)[0]["id"].stringValue(), "2101");

    standIn->setFault(Fault::ServerError);
    manager.getFriendsList([&heard](bool stored) { heard.push_back(stored); });
    kit::driver::runUntilIdle();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // A failed request reports false and leaves the previously stored list untouched.
    EXPECT_EQ(defaults().objectForKey("facebook_friends_list"), stored);  // kept
}

TEST_F(FacebookManagerTest, TheSessionIsRestoredAtStartOnlyFromBothKeys) {
    // An expiry one hour ahead, for the cases that should be valid.
    const kit::Date later = kit::Date::now().addingTimeInterval(3600);
    const struct {
        const char* name;
        bool token;
        std::optional<kit::Date> expiry;
        bool valid;
    } cases[] = {
        {"both", true, later, true},
        {"the token only", true, std::nullopt, false},
        {"the expiry only", false, later, false},
        {"both, expired", true, kit::Date::now().addingTimeInterval(-1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are cleared before each case, so only the keys it names are present when the
        // manager starts.
        social_tokens::remove(social_tokens::kFacebookAccessTokenKey);
        defaults().removeObjectForKey("FBExpirationDateKey");
        if (c.token) social_tokens::write(social_tokens::kFacebookAccessTokenKey, "kept-token");
        if (c.expiry) defaults().setObject(*c.expiry, "FBExpirationDateKey");
        // A fresh manager reads the stored keys when it is created.
        const auto started = FacebookManager::create();
        EXPECT_EQ(started->isSessionValid(), c.valid);
        // The token is loaded whenever both keys exist. In the expired case accessToken is
        // "kept-token", yet isSessionValid is false.
        EXPECT_EQ(started->facebook().accessToken(), c.token && c.expiry ? "kept-token" : "");
    }
}

TEST_F(FacebookManagerTest, AManagerThatIsGoneHearsNothingOfItsRequests) {
    signInAsAki();
    // Created after the sign-in, it finds the stored token and expiry and so has a session of its
    // own.
    auto local = FacebookManager::create();  // the session stored by the sign-in
    local->setMainView(screen);
    local->getMyProfile();
    // The manager is released while its profile request is still in flight.
    local.reset();
    kit::driver::runUntilIdle();
    EXPECT_EQ(standIn->graphRequests().size(), 2u);  // the sign-in's and the gone manager's
    EXPECT_TRUE(screen->heard.empty());
    EXPECT_EQ(alertCount(), 0u);
}

TEST_F(FacebookManagerTest, ALogOutRemovesTheKeysOnlyWhenATokenIsStoredAndKeepsTheAccountId) {
    // The second pass starts after the first pass's logout, so with no session and no stored
    // access token.
    for (const bool tokenStored : {true, false}) {
        SCOPED_TRACE(tokenStored ? "token stored" : "no token stored");
        if (tokenStored) signInAsAki();
        // Seeds the keys logout may remove, so each pass can see which it removed.
        social_tokens::write(social_tokens::kFacebookToken, "text-token");
        defaults().setObject(kit::Array{kit::Dict{{"id", "2101"}}}, "facebook_friends_list");
        defaults().setObject(kit::Date::now(), "FBExpirationDateKey");
        defaults().setString("2001", "facebook_account_id");
        manager.logout();
        EXPECT_FALSE(manager.isSessionValid());
        EXPECT_TRUE(storedToken().empty());
        // With a token stored, logout removes the text token, friends list and expiry. Without
        // one, all three stay as seeded. The account id stays in both passes.
        EXPECT_EQ(social_tokens::read(social_tokens::kFacebookToken).empty(), tokenStored);
        EXPECT_EQ(defaults().objectForKey("facebook_friends_list").isNull(), tokenStored);
        EXPECT_EQ(defaults().objectForKey("FBExpirationDateKey").isNull(), tokenStored);
        EXPECT_EQ(defaults().stringForKey("facebook_account_id"), "2001");
    }
}

TEST_F(FacebookManagerTest, ExtendedTokensAreStoredAndAnInvalidatedSessionChangesNothing) {
    signInAsAki();
    const kit::Date later = kit::Date::now().addingTimeInterval(7200);
    // Extending writes the new token under both token keys and the new expiry into the store.
    manager.facebook().extendAccessToken("extended-token", later);
    EXPECT_EQ(storedToken(), "extended-token");
    EXPECT_EQ(social_tokens::read(social_tokens::kFacebookToken), "extended-token");
    EXPECT_EQ(*defaults().objectForKey("FBExpirationDateKey").asDate(), later);
    // Invalidating leaves the stored token in place and tells the screen nothing.
    manager.facebook().invalidateSession();
    EXPECT_EQ(storedToken(), "extended-token");
    EXPECT_TRUE(screen->heard.empty());
    EXPECT_EQ(alertCount(), 0u);
}

TEST_F(FacebookManagerTest, AShareWithoutASessionStartsSignInAndShowsNothingElse) {
    // With no session, sharing starts the browser sign-in instead of opening the feed dialog.
    manager.shareCapture(*screen, "https://www.tavelin.app/capture/preview/4", "https://img/4.png");
    EXPECT_TRUE(manager.isSigningIn());
    EXPECT_TRUE(lastBrowserURL().starts_with(standIn->baseURL() + "/dialog/oauth?"));
    EXPECT_FALSE(dialog());
    EXPECT_EQ(alertCount(), 0u);
    ASSERT_TRUE(signInInBrowser());
    EXPECT_FALSE(dialog());  // the share is not resumed
}

TEST_F(FacebookManagerTest, EachShareOpensTheFeedDialogAndOnlyAPostedOneSaysSo) {
    using Share = std::function<void(FacebookManager&, const kit::Object&, const std::string&, const std::string&)>;
    const struct {
        const char* name;
        Share share;
        std::string nameKey;
        const char* ending;  // the form submitted, or the dialog's Close button
        bool posted;
    } cases[] = {
        {"icon shared", &FacebookManager::shareIcon, "I found the icon of the recommended.", "share", true},
        {"wallpaper shared", &FacebookManager::shareWP, "I found a cute wallpaper", "share", true},
        {"stamp cancelled on the page", &FacebookManager::shareST, "I found a cute Stamp.", "cancel", false},
        {"capture closed", &FacebookManager::shareCapture, "Capture on my home screen", "Close", false},
    };
    signInAsAki();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Baselines, since alerts and posts accumulate over the cases sharing one session.
        const auto alerts = alertCount();
        const auto posts = standIn->posts().size();
        c.share(manager, *screen, "https://www.tavelin.app/p/1", "https://img.tavelin.app/1.png");
        ASSERT_TRUE(kit::driver::wait(1));
        ASSERT_TRUE(dialog());
        // The indicator is on while the dialog is shown and must be off again once it closes.
        EXPECT_TRUE(kit::Application::shared().isNetworkActivityIndicatorVisible());
        // Takes the dialog's web page so the driver can submit its form or tap its button.
        ASSERT_TRUE(kit::driver::takePage());
        if (std::string(c.ending) == "Close") {
            ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));
        } else {
            const auto submitted = kit::driver::submitForm(c.ending);
            ASSERT_TRUE(submitted) << submitted.error;
        }
        ASSERT_TRUE(kit::driver::wait(1));
        EXPECT_FALSE(dialog());
        EXPECT_FALSE(kit::Application::shared().isNetworkActivityIndicatorVisible());
        ASSERT_EQ(alertCount(), alerts + (c.posted ? 1 : 0));
        if (c.posted) {
            EXPECT_EQ(alertMessage(), "Transaction has completed.");
            // The completion alert is dismissed so it does not stay in front for the next case.
            ASSERT_TRUE(kit::driver::pressAlertButton(localized("Yes")));
        }
        ASSERT_EQ(standIn->posts().size(), posts + (c.posted ? 1 : 0));
        if (c.posted) {
            const auto post = standIn->posts().back();
            EXPECT_EQ(post.link, "https://www.tavelin.app/p/1");
            EXPECT_EQ(post.picture, "https://img.tavelin.app/1.png");
            // The post's name is the localized string for the share kind; caption and app id are
            // the same for every kind.
            EXPECT_EQ(post.name, localized(c.nameKey));
            EXPECT_EQ(post.caption, "By Tavelin");
            EXPECT_EQ(post.appID, AppSettings::shared().value("facebook_app_id"));
        }
    }
}

}  // namespace
