/*
 * Checks TwitterManager against the standIn server: tweeting, looking up the signed-in account,
 * the follow offer and logging out. Each test signs the manager's engine in and makes CalledBack
 * its main view, which records every callback by name, so a test can compare the whole sequence
 * heard. Results are also read from the alerts shown, from UserDefaults and social_tokens, and
 * from the requests standIn accepted. settle runs the main loop until idle, so replies and the
 * callbacks they cause have arrived before a check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TwitterStandInFixture.h"
#include "core/Localized.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "social/SocialTokens.h"
#include "social/TwitterManager.h"
#include "ui/AlertView.h"

namespace {

using twitter_standin::Fault;

// A screen that writes down the manager's callbacks.
class CalledBack final : public kit::ViewController, public SNSAccountCallbacks {
public:
    // Callback names, in the order they were called.
    std::vector<std::string> heard;
    void TwitterLoginSucess() override { heard.push_back("TwitterLoginSucess"); }
    void TwitterLoginFailed() override { heard.push_back("TwitterLoginFailed"); }
    void SucusessAddTwitterAccount() override { heard.push_back("SucusessAddTwitterAccount"); }
    void tweetSuccess() override { heard.push_back("tweetSuccess"); }
    void tweetFailed() override { heard.push_back("tweetFailed"); }
};

class TwitterManagerTest : public socialtest::TwitterScreenTest {
protected:
    TwitterManager& manager = TwitterManager::sharedManager();
    std::shared_ptr<CalledBack> screen = std::make_shared<CalledBack>();

    void SetUp() override {
        TwitterScreenTest::SetUp();
        // Signs in before setting the main view, so each test starts authorised with callbacks
        // going to screen.
        signIn(manager.engine());
        manager.setMainView(screen);
    }
    // Keeps only request paths under /1.1/, so a test can list the API calls a step made.
    std::vector<std::string> acceptedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : standIn->accepted())
            if (request.path.starts_with("/1.1/")) paths.push_back(request.path);
        return paths;
    }
    static void settle() { kit::driver::runUntilIdle(); }
};

TEST_F(TwitterManagerTest, OneTweetAtATimeEndsOnceWhetherItsReplyIsReadableOrNot) {
    // The same steps run once with a readable reply and once with an unreadable one. Either way
    // the tweet ends once with tweetSuccess and no alert.
    for (const Fault fault : {Fault::None, Fault::Garbage}) {
        SCOPED_TRACE(fault == Fault::None ? "readable" : "unreadable");
        screen->heard.clear();
        standIn->setFault(fault);
        // An empty text is not sent. While "first" is in flight, tweeted() is true and a second
        // post is turned away.
        EXPECT_FALSE(manager.postTweetView(screen, ""));
        ASSERT_TRUE(manager.postTweetView(screen, "first"));
        EXPECT_TRUE(manager.tweeted());
        EXPECT_FALSE(manager.postTweetView(screen, "second"));
        settle();
        EXPECT_EQ(screen->heard, std::vector<std::string>{"tweetSuccess"});
        EXPECT_FALSE(manager.tweeted());
        EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
    }
    standIn->setFault(Fault::None);
    EXPECT_EQ(standIn->tweets().size(), 1u);  // the unreadable reply's tweet is not kept by the stand-in
}

TEST_F(TwitterManagerTest, AFailedTweetSaysWhyAndTheNextIsSent) {
    // A server error gives tweetFailed and an alert and clears the flag, so the next tweet goes
    // out.
    standIn->setFault(Fault::ServerError);
    ASSERT_TRUE(manager.postTweetView(screen, "refused"));
    settle();
    EXPECT_EQ(screen->heard, std::vector<std::string>{"tweetFailed"});
    EXPECT_EQ(alertTitle(), "Your tweeting was failed.");
    EXPECT_FALSE(manager.tweeted());
    standIn->setFault(Fault::None);
    ASSERT_TRUE(manager.postTweetView(screen, "again"));
    settle();
    EXPECT_EQ(standIn->tweets(), std::vector<std::string>{"again"});
}

TEST_F(TwitterManagerTest, TheLatestLookupStoresTheAccountAndCallsTheScreenBack) {
    // Two lookups are started, but only one pair of callbacks arrives.
    manager.dogetUserInformation();
    manager.dogetUserInformation();
    settle();
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"TwitterLoginSucess", "SucusessAddTwitterAccount"}));
    const auto id = kit::UserDefaults::standard().objectForKey("twitter_account_id");
    // The account id is stored as an integer whose text equals the account's id, and the token
    // pair is saved through social_tokens.
    EXPECT_TRUE(id.isInteger());
    EXPECT_EQ(id.stringValue(), standIn->account().userID);
    EXPECT_EQ(social_tokens::read(social_tokens::kTwitterTokenKey), manager.getTokenKey());
    EXPECT_EQ(social_tokens::read(social_tokens::kTwitterTokenSecret), manager.getTokenSecret());
}

TEST_F(TwitterManagerTest, AFailedLookupSaysTheSignInFailedAndIsNoTweet) {
    standIn->setFault(Fault::Unauthorized);
    manager.dogetUserInformation();
    settle();
    // A refused lookup shows one error alert and calls the screen with TwitterLoginFailed.
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "Twitter authentication failed.");
    EXPECT_EQ(kit::AlertView::shownAlerts().size(), 1u);
    EXPECT_EQ(screen->heard, std::vector<std::string>{"TwitterLoginFailed"});
}

TEST_F(TwitterManagerTest, AReplyReadInPartIsAFailureThatNoSuccessFollows) {
    standIn->setFault(Fault::Garbage);
    // An unreadable lookup is a failure with one alert, and it stores nothing.
    manager.dogetUserInformation();
    settle();
    EXPECT_EQ(screen->heard, std::vector<std::string>{"TwitterLoginFailed"});
    EXPECT_EQ(kit::AlertView::shownAlerts().size(), 1u);
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("twitter_account_id").isNull());
    EXPECT_EQ(social_tokens::read(social_tokens::kTwitterTokenKey), "");
    // Dismisses the failure alert so the follow offer's alert is the one on screen.
    ASSERT_TRUE(kit::driver::pressAlertButton(localized("Yes")));

    standIn->setFault(Fault::None);
    standIn->setFollowing(false);
    manager.isFollowed();
    settle();
    // The offer comes from a readable reply. The fault hits only the follow request, which then
    // fails with no thanks alert.
    standIn->setFault(Fault::Garbage);
    ASSERT_TRUE(kit::driver::pressAlertButton("Follow"));
    settle();
    EXPECT_EQ(alertTitle(), "Following failed.");
    EXPECT_EQ(kit::AlertView::shownAlerts().size(), 1u);  // no thanks after it
}

TEST_F(TwitterManagerTest, ALookupRefusedOrWithoutTheIdTheTokenWasGivenForLinksNothing) {
    // Each body must fail. These have no id, an id as a string, real or null, an id other than the
    // signed-in account's, negative ids, or an array even when its second record holds the right
    // id.
    for (const char* body : {"{}", "[]", "null", R"({"errors":[{"code":50,"message":"User not found."}]})",
                             R"({"id":"783214","screen_name":"tavelin_tester"})", R"({"id":783214.0})",
                             R"({"id":9007199254740993.0})", R"({"id":null})",
                             R"({"id":7777,"screen_name":"tavelin_tester"})", R"({"id":-1})", R"({"id":-783214})",
                             R"([{"id":7777},{"id":783214}])"}) {
        SCOPED_TRACE(body);
        screen->heard.clear();
        standIn->answerWith(body);
        manager.dogetUserInformation();
        settle();
        EXPECT_EQ(screen->heard, std::vector<std::string>{"TwitterLoginFailed"});
        EXPECT_EQ(alertMessage(), "Twitter authentication failed.");
        EXPECT_EQ(kit::AlertView::shownAlerts().size(), 1u);
        EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("twitter_account_id").isNull());
        EXPECT_EQ(social_tokens::read(social_tokens::kTwitterTokenKey), "");
        // Dismissing the alert keeps the count of shown alerts at one for the next round.
        ASSERT_TRUE(kit::driver::pressAlertButton(localized("Yes")));
    }
}

TEST_F(TwitterManagerTest, AFollowOrATweetRefusedInA200ReplyFails) {
    standIn->setFollowing(false);
    manager.isFollowed();
    settle();
    // A 200 reply that carries errors fails the follow and shows the error's message.
    standIn->answerWith(R"({"errors":[{"code":161,"message":"You are unable to follow more people at this time."}]})");
    ASSERT_TRUE(kit::driver::pressAlertButton("Follow"));
    settle();
    EXPECT_EQ(alertTitle(), "Following failed.");
    EXPECT_EQ(alertMessage(), "You are unable to follow more people at this time.");
    EXPECT_EQ(kit::AlertView::shownAlerts().size(), 1u);  // no thanks after it
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));

    // A 200 reply with errors fails a tweet the same way.
    standIn->answerWith(R"({"errors":[{"code":187,"message":"Status is a duplicate."}]})");
    ASSERT_TRUE(manager.postTweetView(screen, "again"));
    settle();
    EXPECT_EQ(screen->heard, std::vector<std::string>{"tweetFailed"});
    EXPECT_EQ(alertTitle(), "Your tweeting was failed.");
    EXPECT_FALSE(manager.tweeted());
}

TEST_F(TwitterManagerTest, LoggingOutEndsTheAccountsRequests) {
    ASSERT_TRUE(manager.postTweetView(screen, "in flight"));
    manager.dogetUserInformation();
    // Logging out ends the tweet in flight at once with tweetFailed and clears the flag. The
    // lookup is dropped without a callback, and no request keeps running.
    manager.logout();
    EXPECT_FALSE(manager.tweeted());
    EXPECT_EQ(screen->heard, std::vector<std::string>{"tweetFailed"});
    settle();
    EXPECT_EQ(screen->heard, std::vector<std::string>{"tweetFailed"});  // nothing of the lookup
    EXPECT_EQ(manager.engine().runningRequests(), 0u);

    // Once signed in again, a tweet goes through.
    signIn(manager.engine());
    ASSERT_TRUE(manager.postTweetView(screen, "next"));
    settle();
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"tweetFailed", "tweetSuccess"}));
}

TEST_F(TwitterManagerTest, TheFollowOfferReadsTheSignedInUsersRecord) {
    standIn->setFollowing(true);
    // Already following: no offer is shown.
    manager.isFollowed();
    settle();
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());  // the official account's record comes first

    standIn->setFollowing(false);
    manager.isFollowed();
    settle();
    EXPECT_EQ(alertTitle(), "You succeeded in cooperating with Twitter.");
    // Declining sends no follow request; only the two friendship lookups reached the API.
    ASSERT_TRUE(kit::driver::pressAlertButton("No"));
    settle();
    EXPECT_EQ(acceptedPaths(), (std::vector<std::string>{"/1.1/friendships/show.json", "/1.1/friendships/show.json"}));

    manager.isFollowed();
    settle();
    // Accepting follows the account and thanks the user, but this path stores no token.
    ASSERT_TRUE(kit::driver::pressAlertButton("Follow"));
    settle();
    EXPECT_TRUE(standIn->following());
    EXPECT_EQ(alertMessage(), "Thank you for following!");
    EXPECT_EQ(social_tokens::read(social_tokens::kTwitterTokenKey), "");  // stored with the lookup only
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));

    standIn->setFollowing(false);
    manager.isFollowed();
    settle();
    // A follow that fails on the server shows the failure title.
    standIn->setFault(Fault::ServerError);
    ASSERT_TRUE(kit::driver::pressAlertButton("Follow"));
    settle();
    EXPECT_EQ(alertTitle(), "Following failed.");
}

TEST_F(TwitterManagerTest, LogoutKeepsTheAccountNameAndForgetsTheRest) {
    manager.dogetUserInformation();
    settle();
    // The test stores the name itself, so the check after logout shows that logout leaves it.
    kit::UserDefaults::standard().setString(manager.getUserName(), "twitter_account_name");
    manager.logout();
    EXPECT_FALSE(manager.isAuthorized());
    EXPECT_EQ(social_tokens::read(social_tokens::kTwitterAuthData), "");
    EXPECT_EQ(social_tokens::read(social_tokens::kTwitterTokenKey), "");
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("twitter_account_id").isNull());
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("twitter_account_name"), standIn->account().screenName);
    // Once logged out, the manager refuses to post.
    EXPECT_FALSE(manager.postTweetView(screen, "signed out"));
}

}  // namespace
