#pragma once
// Every test gets a fresh sandbox root with empty defaults and keychain, a frozen clock, the default
// device and bundle, an empty main loop and request time limits far above what a loaded machine needs,
// and leaves none behind.
#include <gtest/gtest.h>

#include <filesystem>

namespace support {

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path home;
};

}  // namespace support
