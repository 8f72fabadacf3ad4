#pragma once
// Tests over the launched application with the local service, the Top screen in front:
// DeviceLaunchTest launches when the test asks, LaunchedShellTest before each test, for sessions of
// the shell to drive.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Launch.h"
#include "foundation/UserDefaults.h"
#include "support/SandboxFixture.h"

namespace device {

class DeviceLaunchTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");  // the Top screen in front
        kit::UserDefaults::standard().synchronize();
    }

    std::unique_ptr<Launch> launch(const std::string& apiURL = {}) {
        std::string whyNot;
        auto launched = Launch::start({.home = home, .apiURL = apiURL, .country = {}, .language = {}, .model = {}}, &whyNot);
        EXPECT_TRUE(launched) << whyNot;
        return launched;
    }
};

class LaunchedShellTest : public DeviceLaunchTest {
protected:
    void SetUp() override {
        DeviceLaunchTest::SetUp();
        launch_ = launch();
        ASSERT_TRUE(launch_);
    }
    void TearDown() override {
        launch_.reset();
        DeviceLaunchTest::TearDown();
    }

private:
    std::unique_ptr<Launch> launch_;
};

}  // namespace device
