#pragma once
// A test over the launched application with the local service, the Top screen in front, for
// sessions of the shell to drive.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Launch.h"
#include "foundation/UserDefaults.h"
#include "support/SandboxFixture.h"

namespace device {

class LaunchedShellTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");  // the Top screen in front
        kit::UserDefaults::standard().synchronize();
        std::string whyNot;
        launch_ = Launch::start({.home = home, .apiURL = {}, .country = {}, .language = {}, .model = {}}, &whyNot);
        ASSERT_TRUE(launch_) << whyNot;
    }
    void TearDown() override {
        launch_.reset();
        SandboxTest::TearDown();
    }

private:
    std::unique_ptr<Launch> launch_;
};

}  // namespace device
