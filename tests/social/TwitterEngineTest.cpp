/*
 * Checks the OAuth Twitter engine against the standIn server: the PIN sign-in exchange, the token
 * cache the delegate keeps, how replies become delegate events, and how requests end when the
 * engine or the delegate goes away. RecordingDelegate turns each callback into one line of text in
 * events, so a test can compare the whole order of calls against one list. Every engine from
 * makeEngine shares that delegate and so the same cache, which is how a relaunch is imitated.
 * Replies arrive asynchronously, so tests wait on the finished count or run the main loop before
 * checking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TwitterStandInFixture.h"
#include "core/AppSettings.h"
#include "foundation/RunLoop.h"
#include "foundation/URLConnection.h"
#include "social/SA_OAuthTwitterEngine.h"

namespace {

using twitter_standin::Fault;

// Writes down what the engine tells it, one line an event, and keeps the token cache.
class RecordingDelegate final : public ZKTwitterEngineDelegate, public SA_OAuthTwitterEngineDelegate {
public:
    // One line per callback, in arrival order, such as "failed <id> HTTP 500"; the fault cases
    // compare against it whole.
    std::vector<std::string> events;
    // The records of each statuses, users or misc callback, in the same order as their lines.
    std::vector<kit::Array> received;
    // Counts connectionFinished calls; runUntilFinished waits until it reaches a given number.
    std::size_t finished = 0;
    // The token cache the engine writes through storeCachedTwitterOAuthData and reads back when a
    // new engine is made. Tests overwrite it to feed a changed cached reply.
    std::string cache;
    // How many times the engine stored the cache; a refused exchange must leave it at zero.
    int stores = 0;
    // Errors for token exchanges that could not be made; a reply that the server refuses does not
    // land here.
    std::vector<kit::Error> exchangeFailures;

    void requestSucceeded(const std::string& id) override { events.push_back("succeeded " + id); }
    void requestFailed(const std::string& id, const kit::Error& error) override {
        events.push_back("failed " + id + " " + error.domain + " " + std::to_string(error.code));
    }
    void statusesReceived(const kit::Array& records, const std::string& id) override { got("statuses", records, id); }
    void userInfoReceived(const kit::Array& records, const std::string& id) override { got("users", records, id); }
    void miscInfoReceived(const kit::Array& records, const std::string& id) override { got("misc", records, id); }
    void connectionFinished(const std::string& id) override {
        events.push_back("finished " + id);
        ++finished;
    }
    void storeCachedTwitterOAuthData(const std::string& data, const std::string&) override {
        cache = data;
        ++stores;
    }
    std::string cachedTwitterOAuthDataForUsername(const std::string&) override { return cache; }
    void twitterOAuthConnectionFailedWithData(const kit::Error& error) override { exchangeFailures.push_back(error); }

private:
    // A record callback becomes its kind, identifier and record count, for example "users <id> 1";
    // the records themselves are kept in received.
    void got(const std::string& kind, const kit::Array& records, const std::string& id) {
        events.push_back(kind + " " + id + " " + std::to_string(records.size()));
        received.push_back(records);
    }
};

class TwitterEngineTest : public socialtest::TwitterStandInTest {
protected:
    // Declared before delegate, so the object exists when the reference is bound, since members
    // are initialised in declaration order.
    std::shared_ptr<RecordingDelegate> recording = std::make_shared<RecordingDelegate>();
    RecordingDelegate& delegate = *recording;
    std::shared_ptr<SA_OAuthTwitterEngine> engine;

    void SetUp() override {
        TwitterStandInTest::SetUp();
        engine = makeEngine();
    }
    void TearDown() override {
        // Releasing the engine cancels its pending connections, as AnEngineThatGoesAway shows, so
        // releasing it first leaves none for the base teardown.
        engine.reset();
        TwitterStandInTest::TearDown();
    }
    std::shared_ptr<SA_OAuthTwitterEngine> makeEngine() {
        // Every engine gets the same delegate, so an engine made later finds the cache that an
        // earlier one stored.
        auto made = std::make_shared<SA_OAuthTwitterEngine>(recording);
        made->setConsumerKey(AppSettings::shared().value("twitter_consumer_key"));
        made->setConsumerSecret(AppSettings::shared().value("twitter_consumer_secret"));
        return made;
    }
};

TEST_F(TwitterEngineTest, SigningInCachesTheReplyWithThePinAndTweetsInTheDelegatesOrder) {
    signIn(*engine);
    EXPECT_EQ(engine->username(), standIn->account().screenName);
    EXPECT_EQ(delegate.stores, 1);
    // The cached reply keeps the PIN as its oauth_verifier. The Authorization header of later
    // requests carries the same verifier.
    EXPECT_TRUE(delegate.cache.ends_with("&oauth_verifier=" + standIn->account().pin)) << delegate.cache;

    const auto id = engine->sendUpdate("caf\xC3\xA9 & <tea>; 100% {ok}");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 36u);
    runUntilFinished(delegate.finished, 1);
    // A tweet reports success, then its one parsed status, then the finish, in that order.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"succeeded " + *id, "statuses " + *id + " 1", "finished " + *id}));
    // The reader tags each record with the request type the engine gave, which is 5 for an update.
    EXPECT_EQ(delegate.received[0][0]["source_api_request_type"].intValue(), 5);
    EXPECT_EQ(standIn->tweets(), std::vector<std::string>{"caf\xC3\xA9 & <tea>; 100% {ok}"});
    EXPECT_EQ(standIn->refused(), 0);

    const auto tweet = standIn->accepted().back();
    // The status is form-encoded with each reserved byte escaped: space as %20, & as %26, < and >
    // as %3C and %3E, ; as %3B, % as %25, and braces as %7B and %7D. The two UTF-8 bytes of é
    // become %C3%A9, and the source field follows.
    EXPECT_EQ(tweet.body, "status=caf%C3%A9%20%26%20%3Ctea%3E%3B%20100%25%20%7Bok%7D&source=zktwitterengine");
    EXPECT_EQ(tweet.header("X-Twitter-Client"), "ZKTwitterEngine");
    EXPECT_EQ(tweet.header("X-Twitter-Client-Version"), "1.0");
    EXPECT_EQ(tweet.header("X-Twitter-Client-URL"), AppSettings::shared().value("twitter_client_url"));
    EXPECT_NE(tweet.header("Authorization").find("oauth_verifier=\"" + standIn->account().pin + "\""), std::string::npos);
    EXPECT_EQ(engine->runningRequests(), 0u);
}

TEST_F(TwitterEngineTest, TheRequestTokenCallAsksForThePinFlowWithoutAToken) {
    engine->requestRequestToken();
    ASSERT_TRUE(engine->authorizeURLRequest());
    const auto header = standIn->accepted().at(0).header("Authorization");
    // The PIN flow is asked for with oauth_callback="oob", and no token is sent because none
    // exists yet.
    EXPECT_NE(header.find("oauth_callback=\"oob\""), std::string::npos);
    EXPECT_EQ(header.find("oauth_token="), std::string::npos);
}

TEST_F(TwitterEngineTest, ARefusedOrUnreachableExchangeChangesNothing) {
    engine->requestRequestToken();
    ASSERT_TRUE(allowOnPage(*engine));
    engine->setPin("0000000");  // not the page's PIN: the stand-in answers 401
    engine->requestAccessToken();
    // The wrong PIN leaves no authorisation, no stored cache and no name. It is also not an
    // exchange failure, because the connection itself was made.
    EXPECT_FALSE(engine->isAuthorized());
    EXPECT_EQ(delegate.stores, 0);
    EXPECT_FALSE(engine->username());
    EXPECT_TRUE(delegate.exchangeFailures.empty());

    // Only the engine made after this setting uses the unreachable host. Its request-token
    // exchange is the one reported failure, in the URL error domain.
    AppSettings::shared().set("twitter_api_host", "127.0.0.1:1");
    auto unreachable = makeEngine();
    unreachable->requestRequestToken();
    EXPECT_FALSE(unreachable->authorizeURLRequest());
    ASSERT_EQ(delegate.exchangeFailures.size(), 1u);
    EXPECT_EQ(delegate.exchangeFailures[0].domain, kit::kURLErrorDomain);
}

// Every token reply is read once: the account is the token, name and id of one reply, or none.
TEST_F(TwitterEngineTest, AnAccessTokenReplyThatRepeatsAKeyOrLacksAPartOfTheAccountKeepsNothing) {
    EXPECT_FALSE(engine->userID());
    // Each body breaks one rule: the whole account given twice, a repeated name, or a key that
    // percent-decodes to oauth_token, so repeats are counted after decoding. Others have a missing
    // or empty name; a missing, negative, non-numeric or past-64-bit user id; a missing secret; or
    // a repeated verifier.
    for (const char* body : {
             "oauth_token=at-kai&oauth_token_secret=s-kai&user_id=783214&screen_name=kai_tw&oauth_token=at-EVIL"
             "&oauth_token_secret=s-EVIL&user_id=666&screen_name=evil",
             "oauth_token=at-kai&oauth_token_secret=s-kai&user_id=783214&screen_name=kai_tw&screen_name=evil",
             "oauth_token=at-kai&oauth_token_secret=s-kai&user_id=783214&screen_name=kai_tw&oauth%5Ftoken=at-EVIL",
             "oauth_token=at-kai&oauth_token_secret=s-kai&user_id=783214",
             "oauth_token=at-kai&oauth_token_secret=s-kai&user_id=783214&screen_name=",
             "oauth_token=at-kai&oauth_token_secret=s-kai&screen_name=kai_tw",
             "oauth_token=at-kai&oauth_token_secret=s-kai&user_id=-5&screen_name=kai_tw",
             "oauth_token=at-kai&oauth_token_secret=s-kai&user_id=12abc&screen_name=kai_tw",
             "oauth_token=at-kai&oauth_token_secret=s-kai&user_id=18446744073709551617&screen_name=kai_tw",
             "oauth_token=at-kai&user_id=783214&screen_name=kai_tw",
             "oauth_token=at-kai&oauth_token_secret=s&oauth_verifier=1&oauth_verifier=2&user_id=783214&screen_name=k",
         }) {
        SCOPED_TRACE(body);
        auto fresh = makeEngine();
        // Clears any body left by the previous round, so the request-token step gets a normal
        // reply; answerWith then sets only the access-token reply.
        standIn->setFault(Fault::None);
        fresh->requestRequestToken();
        ASSERT_TRUE(allowOnPage(*fresh));
        fresh->setPin(standIn->account().pin);
        standIn->answerWith(body);
        fresh->requestAccessToken();
        EXPECT_FALSE(fresh->isAuthorized());
        EXPECT_EQ(fresh->getTokenKey(), "");
        EXPECT_FALSE(fresh->username());
        EXPECT_FALSE(fresh->userID());
        EXPECT_EQ(delegate.stores, 0);
    }
    // After every refused reply the fixture's engine still signs in, and its user id is the
    // account's id read as a number.
    standIn->setFault(Fault::None);
    signIn(*engine);
    EXPECT_EQ(engine->userID(), std::stoll(standIn->account().userID));
}

TEST_F(TwitterEngineTest, ARequestTokenReplyWithoutASecretOrRepeatingAKeyGivesNoPageAndTheNextSignInAsksAgain) {
    // A request-token reply needs a non-empty secret and no repeated key. Each of these bodies
    // gives no authorize page and leaves OAuth unset.
    for (const char* body : {"oauth_token=req-1&oauth_callback_confirmed=true",
                             "oauth_token=req-1&oauth_token_secret=&oauth_callback_confirmed=true",
                             "oauth_token=req-1&oauth_token_secret=s&oauth_token=req-2"}) {
        SCOPED_TRACE(body);
        standIn->answerWith(body);
        engine->requestRequestToken();
        EXPECT_FALSE(engine->authorizeURLRequest());
        EXPECT_FALSE(engine->OAuthSetup());
    }
    // Failed attempts leave nothing in the way: once replies are normal, the same engine gets its
    // page.
    standIn->setFault(Fault::None);
    engine->requestRequestToken();
    EXPECT_TRUE(allowOnPage(*engine));
}

TEST_F(TwitterEngineTest, ACachedReplyIsTakenByTheSameRule) {
    signIn(*engine);
    const auto cached = delegate.cache;
    // A new engine reads the cache when it is made, so each changed cache is tried on a new one. A
    // repeated token, a repeated name and a reply without a user id each leave the engine signed
    // out.
    for (const std::string& changed : {cached + "&oauth_token=at-EVIL", cached + "&screen_name=evil",
                                       std::string("oauth_token=a&oauth_token_secret=s&screen_name=kai_tw")}) {
        SCOPED_TRACE(changed);
        delegate.cache = changed;
        auto restarted = makeEngine();
        EXPECT_FALSE(restarted->isAuthorized());
        EXPECT_EQ(restarted->getTokenKey(), "");
        EXPECT_FALSE(restarted->userID());
    }
    // The unchanged cache signs a new engine in with the account's id, so the refusals above came
    // from the changes alone.
    delegate.cache = cached;
    auto restarted = makeEngine();
    EXPECT_TRUE(restarted->isAuthorized());
    EXPECT_EQ(restarted->userID(), std::stoll(standIn->account().userID));
}

TEST_F(TwitterEngineTest, AnExchangeThatCannotBeSignedIsToldAsAFailedConnection) {
    // A nonce source that gives no value makes signing fail. It is put back as soon as the call
    // returns, so only this exchange meets it.
    kit::setOAuthNonceSource([] { return std::optional<std::string>(); });
    engine->requestRequestToken();
    kit::setOAuthNonceSource({});
    EXPECT_FALSE(engine->authorizeURLRequest());
    ASSERT_EQ(delegate.exchangeFailures.size(), 1u);
    EXPECT_EQ(delegate.exchangeFailures[0].domain, kOAuthSigningErrorDomain);
    // The unsigned exchange is reported as a failed connection and never reaches standIn.
    EXPECT_TRUE(standIn->accepted().empty());
}

TEST_F(TwitterEngineTest, SigningOutClearsTheCacheAndACachedReplySignsInAgain) {
    signIn(*engine);
    const auto cached = delegate.cache;

    auto restarted = makeEngine();
    EXPECT_TRUE(restarted->isAuthorized());
    EXPECT_EQ(restarted->username(), standIn->account().screenName);
    EXPECT_FALSE(restarted->getTokenKey().empty());

    // Signing out empties the cache and the OAuth setup but keeps this engine's username. An
    // engine made afterwards has nothing to sign in with.
    restarted->clearAccessToken();
    EXPECT_EQ(delegate.cache, "");
    EXPECT_FALSE(restarted->OAuthSetup());
    EXPECT_FALSE(restarted->isAuthorized());
    EXPECT_EQ(restarted->username(), standIn->account().screenName);
    EXPECT_FALSE(makeEngine()->isAuthorized());
    // The cache held a reply before sign-out, so the empty cache above comes from the sign-out.
    EXPECT_NE(cached, "");
}

// One row of the fault table: how standIn answers the tweet and which delegate lines follow.
struct FaultCase {
    const char* name;
    Fault fault;
    std::vector<std::string> events;  // "<id>" stands for the request's identifier
    std::string body = "";            // of Fault::Given
};

class TwitterEngineFaultTest : public TwitterEngineTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(TwitterEngineFaultTest, AReplyReachesTheDelegateAsItsStatusAndBodyGive) {
    signIn(*engine);
    // Fault::Given replies with the row's body; every other fault is set on standIn as it is.
    if (GetParam().fault == Fault::Given) standIn->answerWith(GetParam().body);
    else standIn->setFault(GetParam().fault);
    const auto id = engine->sendUpdate("hello");
    ASSERT_TRUE(id);
    runUntilFinished(delegate.finished, 1);
    std::vector<std::string> expected;
    // Only the first "<id>" in each line is replaced. A line without one makes find return npos,
    // and replace then throws std::out_of_range.
    for (auto line : GetParam().events) expected.push_back(line.replace(line.find("<id>"), 4, *id));
    EXPECT_EQ(delegate.events, expected);
}

// HTTP errors give a failure carrying the status, then the finish, with no success. An unreadable
// 200 reply is a success, a TwitterJSON failure and zero statuses. A 200 reply carrying errors is
// a failure with the first error's code. Each row's name names its test.
INSTANTIATE_TEST_SUITE_P(
    Faults, TwitterEngineFaultTest,
    ::testing::Values(FaultCase{"NotModified", Fault::NotModified, {"failed <id> HTTP 304", "finished <id>"}},
                      FaultCase{"Unauthorized", Fault::Unauthorized, {"failed <id> HTTP 401", "finished <id>"}},
                      FaultCase{"ServerError", Fault::ServerError, {"failed <id> HTTP 500", "finished <id>"}},
                      FaultCase{"Garbage",
                                Fault::Garbage,
                                {"succeeded <id>", "failed <id> TwitterJSON 1", "statuses <id> 0", "finished <id>"}},
                      FaultCase{"RefusedInA200",
                                Fault::Given,
                                {"failed <id> Twitter 187", "finished <id>"},
                                R"({"errors":[{"code":187,"message":"Status is a duplicate."}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwitterEngineTest, RequestsRunningAtOnceReportUnderTheirOwnIdentifiers) {
    signIn(*engine);
    const auto lookup = engine->getUserInformationFor(standIn->account().screenName);
    const auto check = engine->isUserTarget(standIn->account().screenName, "official");
    ASSERT_TRUE(lookup && check);
    // Two requests run at once, and each gets its own identifier that its records arrive under.
    EXPECT_NE(*lookup, *check);
    runUntilFinished(delegate.finished, 2);
    EXPECT_EQ(std::count(delegate.events.begin(), delegate.events.end(), "users " + *lookup + " 1"), 1);
    // The misc reader flattens the friendship reply into two records, hence the count of 2.
    EXPECT_EQ(std::count(delegate.events.begin(), delegate.events.end(), "misc " + *check + " 2"), 1);
    EXPECT_EQ(standIn->refused(), 0);
}

TEST_F(TwitterEngineTest, MissingArgumentsStartNothingAndALongTweetIsCutWhole) {
    // A missing argument returns no identifier and starts no request, even before sign-in.
    EXPECT_FALSE(engine->sendUpdate(std::nullopt));
    EXPECT_FALSE(engine->getUserInformationFor(std::nullopt));
    EXPECT_FALSE(engine->enableUpdatesFor(std::nullopt));
    EXPECT_FALSE(engine->isUserTarget("someone", std::nullopt));
    EXPECT_EQ(engine->runningRequests(), 0u);

    signIn(*engine);
    const std::string face = "\xF0\x9F\x98\x80";  // two UTF-16 units
    // 141 letters are cut to 140.
    ASSERT_TRUE(engine->sendUpdate(std::string(140, 'a') + "b"));
    // 139 letters and the face make 141 UTF-16 units. The face is dropped whole rather than split,
    // which leaves 139 letters.
    ASSERT_TRUE(engine->sendUpdate(std::string(139, 'a') + face));
    runUntilFinished(delegate.finished, 2);
    // The two requests run at once: the stand-in may take them in either order.
    auto tweets = standIn->tweets();
    std::sort(tweets.begin(), tweets.end());
    EXPECT_EQ(tweets, (std::vector<std::string>{std::string(139, 'a'), std::string(140, 'a')}));
}

TEST_F(TwitterEngineTest, AnEngineThatGoesAwayCancelsItsRequests) {
    signIn(*engine);
    // With NoAnswer the connection stays pending, so only releasing the engine can end it.
    standIn->setFault(Fault::NoAnswer);
    ASSERT_TRUE(engine->sendUpdate("never answered"));
    ASSERT_EQ(kit::URLConnection::pending().size(), 1u);
    engine.reset();
    EXPECT_TRUE(kit::URLConnection::pending().empty());
    EXPECT_TRUE(kit::RunLoop::main().runUntilIdle());
    // Cancelled requests report nothing, not even a finish.
    EXPECT_TRUE(delegate.events.empty());
}

TEST_F(TwitterEngineTest, ADelegateThatGoesAwayHearsNothingAndTheRequestStillEnds) {
    signIn(*engine);
    ASSERT_TRUE(engine->sendUpdate("unheard"));
    // With the delegate gone, the request still runs to its end, and the tweet reaches standIn.
    recording.reset();
    EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return engine->runningRequests() == 0; }));
    EXPECT_EQ(standIn->tweets(), std::vector<std::string>{"unheard"});
}

}  // namespace
