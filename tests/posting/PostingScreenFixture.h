#pragma once
// The application launched for real against the local service with the test's own copy of the
// sample data; the screens under test are pushed on the Top tab. The device shows the United
// States region unless a test sets another.
#include <memory>
#include <string>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "core/AppDelegate.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"

namespace postingtest {

inline constexpr int kDemo = 1;     // "standard", owns icons 6, 12, 18...
inline constexpr int kBen = 3;      // "beginner"
inline constexpr int kChika = 4;    // "wait"
inline constexpr int kDan = 5;      // "premium"

class PostingScreenTest : public servicetest::LocalServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A session of the service for the user and "Login_Status" YES. Every reply then stores the
    // user's review status under "user_status".
    void logIn(int userID);
    // Launches the application (once), pushes the screen on the Top tab and runs until idle.
    void show(const std::shared_ptr<kit::ViewController>& screen);
    std::shared_ptr<kit::NavigationController> navigation() const;
    std::shared_ptr<kit::ViewController> front() const;
    static std::string alertTitle();  // of the front alert, or ""
    static std::string alertMessage();
    static void dismissAlerts();

    std::unique_ptr<service::Store> store;
    std::shared_ptr<AppDelegate> app;
};

}  // namespace postingtest
