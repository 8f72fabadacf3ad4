#pragma once
// A fresh sandbox and a local service started on a free port with its own copy of the sample data,
// the application's API base address pointing at it.
// Requests are built by the application's own wire code, so the tests prove that the application
// and the service speak the same bytes.
#include <filesystem>
#include <memory>
#include <string>

#include "Server.h"
#include "foundation/Value.h"
#include "SampleUsers.h"
#include "support/SandboxFixture.h"

namespace service {
class Store;
}  // namespace service

namespace servicetest {

struct Answer {
    int httpStatus = 0;
    std::string contentType;
    kit::Data body;
    kit::Value json() const;  // the body read as JSON (an error value when it is none)
};

class LocalServiceTest : public support::SandboxTest {
protected:
    // Of the sample users' digests and of those made in the tests: signing in costs next to nothing.
    static constexpr int kPasswordRounds = 1;

    // The sample data is made once and copied per test.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A POST of `path` with `params` as the application sends it, with the application's token.
    Answer post(const std::string& path, const kit::Dict& params = {});
    Answer postRaw(const std::string& path, const std::string& body, const std::string& contentType);
    Answer get(const std::string& address);  // an absolute address or a path of the service
    // Opens a session for the user in the service's data and gives its token to the application.
    std::string signIn(long long userID);
    // The test's copy of the service's data, opened beside the running service; null when it cannot be.
    std::unique_ptr<service::Store> openStore() const;
    // Whether a mail address and password sign in, as the service's data stands.
    static bool passwordSignsIn(service::Store& store, const std::string& mail, const std::string& password);
    // Starts (again) with these options; the data folder is the test's own and the social
    // networks those given to useSocialNetworks.
    void restart(service::Options options = {});
    // The service checks social sign-ins at these from now on, restarts included.
    void useSocialNetworks(const service::SocialNetworks& networks);

    std::filesystem::path dataFolder;
    std::unique_ptr<service::Server> server;

private:
    static std::filesystem::path sampleFolder_;
    service::SocialNetworks socialNetworks_;
};

}  // namespace servicetest
