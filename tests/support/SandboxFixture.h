#pragma once
// Every test gets a fresh sandbox root with empty defaults and keychain, a frozen clock, the default
// device and bundle, an empty main loop and request time limits far above what a loaded machine needs,
// and leaves none behind.
#include <gtest/gtest.h>

#include <filesystem>

namespace support {

// Empties the main loop (RunLoop::reset()); a background job still running after the loop's hang
// guard is a failure of the test, told with its count.
void resetMainLoop();

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path home;
};

}  // namespace support
