#pragma once
// Every test gets a fresh sandbox root with empty defaults and keychain, a frozen clock, the default
// device and bundle and an empty main loop, and leaves none behind.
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
