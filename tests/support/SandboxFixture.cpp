#include "support/SandboxFixture.h"

#include "foundation/Bundle.h"
#include "foundation/Date.h"
#include "foundation/Device.h"
#include "foundation/Keychain.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"

namespace support {

void SandboxTest::SetUp() {
    home = kit::Sandbox::useTemporaryRoot();
    kit::UserDefaults::resetStandard();
    kit::Keychain::resetShared();
    kit::Clock::freeze(1'700'000'000.0);
    kit::Device::current().reset();
    kit::Bundle::main().reset();
    kit::RunLoop::main().reset();
}

void SandboxTest::TearDown() {
    kit::RunLoop::main().reset();
    kit::Clock::useSystemTime();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

}  // namespace support
