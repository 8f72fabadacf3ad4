/*
 * Runs each test against a local service over HTTP. The suite seeds sample data once into a
 * temporary folder. Each test copies that data file into its sandbox and starts a server on it,
 * pointing the application's API base address at the server. Requests pass through exchange, which
 * turns a synchronous response into an Answer. restart, useSocialNetworks and signIn keep the
 * running server, the stored networks and the application's token in step.
 */
#include "LocalServiceFixture.h"

#include <cstdlib>

#include "Accounts.h"
#include "SampleData.h"
#include "Store.h"
#include "core/AppSettings.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"

namespace servicetest {

std::filesystem::path LocalServiceTest::sampleFolder_;

kit::Value Answer::json() const { return kit::json::parse(kit::stringFromData(body)); }

void LocalServiceTest::SetUpTestSuite() {
    service::setPasswordRounds(kPasswordRounds);
    std::string folder = (std::filesystem::temp_directory_path() / "tavelin-service-sample-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX inside the string's own buffer; a null return fails the
    // suite setup.
    ASSERT_TRUE(mkdtemp(folder.data()));
    sampleFolder_ = folder;
    auto store = service::Store::open(sampleFolder_ / service::kDataFileName);
    ASSERT_TRUE(store);
    service::seedSampleData(*store);
}

void LocalServiceTest::TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(sampleFolder_, ignored);
}

void LocalServiceTest::SetUp() {
    support::SandboxTest::SetUp();
    dataFolder = home / "service";
    std::filesystem::create_directories(dataFolder);
    // Each test writes only to its own copy, so the seeded file stays unchanged for the next test.
    std::filesystem::copy_file(sampleFolder_ / service::kDataFileName, dataFolder / service::kDataFileName);
    restart();
}

void LocalServiceTest::TearDown() {
    server.reset();
    support::SandboxTest::TearDown();
}

void LocalServiceTest::restart(service::Options options) {
    // The old server is released before the new one opens the same data folder.
    server.reset();
    options.dataFolder = dataFolder;
    // Stored networks are passed again, so settings given to useSocialNetworks survive a restart.
    options.socialNetworks = socialNetworks_;
    std::string whyNot;
    server = service::Server::start(options, &whyNot);
    ASSERT_TRUE(server) << whyNot;
    AppSettings::shared().load();
    // The settings are reloaded first, then the base address is overwritten, so application
    // requests reach this server's port.
    AppSettings::shared().set("api_base_url", server->baseURL());
}

bool LocalServiceTest::passwordSignsIn(service::Store& store, const std::string& mail, const std::string& password) {
    const auto account = service::mailAccount(store, mail);
    return account && service::passwordMatches(account->digest, password);
}

void LocalServiceTest::useSocialNetworks(const service::SocialNetworks& networks) {
    socialNetworks_ = networks;
    // Kept as well as applied, so restart passes the same networks to the next server.
    server->setSocialNetworks(networks);
}

namespace {

Answer exchange(const kit::URLRequest& request) {
    const auto result = kit::URLConnection::sendSynchronousRequest(request);
    Answer answer;
    // With no response, the Answer keeps status 0 and an empty body.
    if (!result.response) return answer;
    answer.httpStatus = result.response->statusCode;
    answer.contentType = result.response->value("Content-Type").value_or("");
    answer.body = result.body;
    return answer;
}

}  // namespace

Answer LocalServiceTest::post(const std::string& path, const kit::Dict& params) {
    auto url = kit::URL::parse(server->baseURL() + path);
    if (!url) return {};
    return exchange(UVConnectionNotification::createURLRequest(*url, params));
}

Answer LocalServiceTest::postRaw(const std::string& path, const std::string& body, const std::string& contentType) {
    kit::URLRequest request;
    request.url = *kit::URL::parse(server->baseURL() + path);
    request.method = "POST";
    request.setValue(contentType, "Content-Type");
    request.body = kit::dataFromString(body);
    return exchange(request);
}

Answer LocalServiceTest::get(const std::string& address) {
    // An address starting with "http" is used whole; a path such as "/login/enter" is appended to
    // the server's base URL.
    auto url = kit::URL::parse(address.starts_with("http") ? address : server->baseURL() + address);
    if (!url) return {};
    kit::URLRequest request;
    request.url = *url;
    return exchange(request);
}

std::unique_ptr<service::Store> LocalServiceTest::openStore() const {
    return service::Store::open(dataFolder / service::kDataFileName);
}

std::string LocalServiceTest::signIn(long long userID) {
    auto store = openStore();
    EXPECT_TRUE(store);
    if (!store) return {};
    const std::string token = service::openSession(*store, userID);
    // Handing the token to the application's connection makes later post calls carry this user's
    // session.
    UVConnection::instance().updateToken(token, static_cast<int>(userID));
    return token;
}

}  // namespace servicetest
