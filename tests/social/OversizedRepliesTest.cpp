#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CertificateBundle.h"
#include "FacebookStandInFixture.h"
#include "TwitterStandInFixture.h"
#include "core/AppSettings.h"
#include "driver/Browser.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/RunLoop.h"
#include "foundation/URLConnection.h"
#include "foundation/UserDefaults.h"
#include "social/FacebookManager.h"
#include "social/SA_OAuthTwitterEngine.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

// Every social client reads a reply only up to the application's largest reply size: a longer one
// ends as that client's failed connection, with nothing of it kept.
namespace {

constexpr const char* kTinyBound = "16";  // below every reply of the stand-ins

// Records what the Twitter delegates are told: events in order, a count of finished connections,
// token-exchange failures, and the OAuth data it is asked to keep.
class Heard final : public ZKTwitterEngineDelegate, public SA_OAuthTwitterEngineDelegate {
public:
    std::vector<std::string> events;
    std::size_t finished = 0;
    std::vector<kit::Error> exchangeFailures;
    std::string cache;

    void requestSucceeded(const std::string&) override { events.push_back("succeeded"); }
    void requestFailed(const std::string&, const kit::Error& error) override {
        events.push_back("failed " + error.domain + " " + std::to_string(error.code));
    }
    void statusesReceived(const kit::Array&, const std::string&) override { events.push_back("statuses"); }
    void connectionFinished(const std::string&) override { ++finished; }
    void storeCachedTwitterOAuthData(const std::string& data, const std::string&) override { cache = data; }
    // Returns the cache as stored, so the engine reads back what it saved.
    std::string cachedTwitterOAuthDataForUsername(const std::string&) override { return cache; }
    void twitterOAuthConnectionFailedWithData(const kit::Error& error) override { exchangeFailures.push_back(error); }
};

class OversizedReplies : public socialtest::TwitterStandInTest {
protected:
    void SetUp() override {
        TwitterStandInTest::SetUp();
        facebook = std::make_unique<facebook_standin::FacebookStandIn>();
        certificates = std::make_unique<loopback::CertificateBundle>(
            std::vector<std::string>{standIn->certificateFile(), facebook->certificateFile()});
        kit::URLConnection::setCAFile(certificates->file());
        AppSettings::shared().set("facebook_dialog_base", facebook->baseURL());
        AppSettings::shared().set("facebook_graph_base", facebook->baseURL());
        kit::driver::resetPlatform();
        kit::Application::shared().launch(std::make_shared<socialtest::FacebookReturnLinks>());
        // The shared manager may hold a session from elsewhere; logout clears it.
        FacebookManager::sharedManager().logout();
        engine = std::make_shared<SA_OAuthTwitterEngine>(heard);
        engine->setConsumerKey(AppSettings::shared().value("twitter_consumer_key"));
        engine->setConsumerSecret(AppSettings::shared().value("twitter_consumer_secret"));
    }
    void TearDown() override {
        engine.reset();
        FacebookManager::sharedManager().logout();
        kit::driver::resetPlatform();
        TwitterStandInTest::TearDown();
        certificates.reset();
        facebook.reset();
    }

public:  // for the table's cases
    using TwitterStandInTest::runUntilFinished;
    using TwitterStandInTest::signIn;
    std::unique_ptr<facebook_standin::FacebookStandIn> facebook;
    std::unique_ptr<loopback::CertificateBundle> certificates;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<SA_OAuthTwitterEngine> engine;
};

struct Client {
    const char* name;
    // Sends the client's request once the bound is below the reply, and checks its outcome.
    std::function<void(OversizedReplies&)> run;
};

// Lets googletest print a parameter by its name instead of its bytes.
void PrintTo(const Client& client, std::ostream* out) { *out << client.name; }

class OversizedReplyOfEachClient : public OversizedReplies, public testing::WithParamInterface<Client> {};

TEST_P(OversizedReplyOfEachClient, FailsAsAFailedConnectionAndKeepsNothing) {
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Clients, OversizedReplyOfEachClient,
    testing::Values(
        Client{"TwitterTokenExchange",
               [](OversizedReplies& t) {
                   // The bound is lowered before the request token exchange, so the exchange's own
                   // reply is the one cut.
                   AppSettings::shared().set("largest_reply_bytes", kTinyBound);
                   t.engine->requestRequestToken();
                   // No authorize request can be built, since no request token survived the cut
                   // reply.
                   EXPECT_FALSE(t.engine->authorizeURLRequest());  // no request token kept
                   ASSERT_EQ(t.heard->exchangeFailures.size(), 1u);
                   EXPECT_EQ(t.heard->exchangeFailures[0].domain, kit::kURLErrorDomain);
                   EXPECT_EQ(t.heard->exchangeFailures[0].code, kit::kURLErrorDataLengthExceedsMaximum);
               }},
        Client{"TwitterRequest",
               [](OversizedReplies& t) {
                   // Signing in before the bound is lowered keeps the sign-in's replies whole;
                   // only the update's reply is cut.
                   t.signIn(*t.engine);
                   AppSettings::shared().set("largest_reply_bytes", kTinyBound);
                   ASSERT_TRUE(t.engine->sendUpdate("hello"));
                   // Waits until the finished count reaches 1.
                   t.runUntilFinished(t.heard->finished, 1);
                   // -1103 is the Foundation URL error code for data longer than the allowed
                   // maximum.
                   EXPECT_EQ(t.heard->events, std::vector<std::string>{"failed NSURLErrorDomain -1103"});
               }},
        Client{"FacebookGraph",
               [](OversizedReplies& t) {
                   AppSettings::shared().set("largest_reply_bytes", kTinyBound);
                   auto& manager = FacebookManager::sharedManager();
                   manager.authorize();
                   ASSERT_TRUE(kit::driver::visitBrowser());
                   kit::driver::runUntilIdle();
                   // The profile request was sent; only its reply was over the bound.
                   EXPECT_EQ(t.facebook->graphRequests().size(), 1u);  // the profile was asked for
                   const auto alerts = kit::AlertView::shownAlerts();
                   ASSERT_EQ(alerts.size(), 1u);
                   EXPECT_EQ(alerts[0]->message(), "Facebook consolidation failed.");
                   // No account id is stored from the cut reply.
                   EXPECT_EQ(kit::UserDefaults::standard().stringForKey("facebook_account_id"), "");
               }}),
    [](const testing::TestParamInfo<Client>& info) { return std::string(info.param.name); });

}  // namespace
