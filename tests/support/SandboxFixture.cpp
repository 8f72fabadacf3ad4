#include "support/SandboxFixture.h"

#include "foundation/Bundle.h"
#include "foundation/Date.h"
#include "foundation/Device.h"
#include "foundation/Keychain.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/URLConnection.h"
#include "foundation/UserDefaults.h"

namespace support {
namespace {

// Far above what an exchange with a loopback server needs on the busiest machine: the application's own
// limits (8 s for the API) are real time, and the tests never wait one out. Above the loop's hang
// guard, so that a wait on an exchange that hangs is told by the guard with the exchange's address,
// and below the time limit of the smallest suite (cmake/ListTestSuites.cmake).
constexpr double kShortestRequestTimeout = 60;

}  // namespace

void resetMainLoop() {
    kit::RunLoop& loop = kit::RunLoop::main();
    EXPECT_TRUE(loop.reset()) << "the main loop's reset gave up after " << kit::RunLoop::kHangGuardSeconds
                              << " s with " << loop.pendingWork() << " left";
}

void SandboxTest::SetUp() {
    home = kit::Sandbox::useTemporaryRoot();
    kit::UserDefaults::resetStandard();
    kit::Keychain::resetShared();
    kit::Clock::freeze(1'700'000'000.0);
    kit::Device::current().reset();
    kit::Bundle::main().reset();
    resetMainLoop();
    kit::URLConnection::setShortestTimeout(kShortestRequestTimeout);
}

void SandboxTest::TearDown() {
    resetMainLoop();
    kit::Clock::useSystemTime();
    kit::URLConnection::setShortestTimeout(0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

}  // namespace support
