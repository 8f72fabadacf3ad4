#pragma once
// The application launched for real against the local service with the test's own copy of the
// sample data, whose store is open for the test to read and change. The platform is reset before
// and after every test; the device shows the United States region unless a test sets another.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "core/AppDelegate.h"
#include "core/ui/AttentionView.h"
#include "foundation/Value.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"

namespace servicetest {

class AppScreenTest : public LocalServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A session of the service for the user and "Login_Status" YES. Every reply then stores the
    // user's review status under "user_status".
    void logIn(int userID);
    // Launches the application (once) with the first navigation guide and the named guides read,
    // and runs until idle; "Login_Status" is left as it was before.
    void launch(std::initializer_list<const char*> guidesRead = {});
    // Launches the application (once), pushes the screen on the Top tab and runs until idle.
    void show(const std::shared_ptr<kit::ViewController>& screen);
    // The Top tab's navigation, and the screen on top of it.
    std::shared_ptr<kit::NavigationController> navigation() const;
    std::shared_ptr<kit::ViewController> front() const;
    template <class T>
    std::shared_ptr<T> frontAs() const {
        return std::dynamic_pointer_cast<T>(front());
    }
    // Sends the application's requests to a closed port (connections fail at once), or back.
    void serviceReachable(bool reachable);
    // Holds back the requests whose path ends with `pathEnd` for `delay` seconds on the clock and,
    // when given, rewrites their replies' bodies, until the test ends.
    static void holdBack(std::string pathEnd, double delay, std::function<kit::Data(kit::Data)> rewrite = {});
    // The "result" of each reply to a request whose path ends with `pathEnd` changed by `rewrite`
    // (told how many such replies came before), until the test ends; the count of those replies.
    static std::shared_ptr<int> rewriteResults(std::string pathEnd, std::function<void(kit::Dict& result, int index)> rewrite);
    static std::string alertTitle();  // of the front alert, or ""
    static std::string alertMessage();
    static void dismissAlerts();
    // The parameters of the Facebook feed dialog in front (empty when none shows), and its Close.
    static kit::Dict shownFeedDialog();
    std::shared_ptr<AttentionView> errorPanel() const;  // the error panel on the window, if any
    static bool closeFeedDialog();

    std::unique_ptr<service::Store> store;
    std::shared_ptr<AppDelegate> app;
};

}  // namespace servicetest
