#include "UserListScreenFixture.h"

#include <gtest/gtest.h>

#include <map>

#include "Accounts.h"
#include "core/UVConnectionNotification.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Reset.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

namespace userlisttest {

struct UserListScreenTest::Spy final : kit::Object {
    std::map<std::string, std::vector<kit::Dict>> sent;
};

void UserListScreenTest::SetUp() {
    LocalServiceTest::SetUp();
    kit::driver::resetPlatform();
    store = service::Store::open(dataFolder / "service.sqlite");
    ASSERT_TRUE(store);
    spy_ = std::make_shared<Spy>();
}

void UserListScreenTest::TearDown() {
    app.reset();
    kit::driver::resetPlatform();
    store.reset();
    LocalServiceTest::TearDown();
}

void UserListScreenTest::logIn(int userID) {
    signIn(userID);
    kit::UserDefaults::standard().setBool(true, "Login_Status");
}

void UserListScreenTest::show(const std::shared_ptr<kit::ViewController>& screen) {
    if (!app) {
        auto& defaults = kit::UserDefaults::standard();
        const bool loggedIn = defaults.boolForKey("Login_Status");
        defaults.setBool(true, "FirstNavigationRead");
        app = AppDelegate::create();
        kit::Application::shared().launch(app);
        EXPECT_TRUE(kit::driver::runUntilIdle());
        defaults.setBool(loggedIn, "Login_Status");
    }
    navigation()->pushViewController(screen, false);
    settle();
}

std::shared_ptr<kit::NavigationController> UserListScreenTest::navigation() const {
    return std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().at(0));
}

std::shared_ptr<kit::ViewController> UserListScreenTest::front() const { return navigation()->topViewController(); }

std::string UserListScreenTest::alertTitle() {
    auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->title();
}

void UserListScreenTest::dismissAlerts() {
    while (!kit::AlertView::shownAlerts().empty())
        if (!kit::driver::pressAlertButton(0)) break;
}

void UserListScreenTest::settle() {
    EXPECT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(kit::driver::wait(1));
}

void UserListScreenTest::listen(const std::string& finishName) {
    std::weak_ptr<Spy> weak = spy_;
    kit::NotificationCenter::defaultCenter().addObserver(spy_, finishName, [weak, finishName](const kit::Notification& n) {
        auto spy = weak.lock();
        auto request = n.objectAs<UVConnectionNotification>();
        if (spy && request) spy->sent[finishName].push_back(request->param());
    });
}

std::vector<kit::Dict> UserListScreenTest::sent(const std::string& finishName) const {
    const auto found = spy_->sent.find(finishName);
    return found == spy_->sent.end() ? std::vector<kit::Dict>{} : found->second;
}

std::vector<long long> UserListScreenTest::addUsers(int count, long long follows, long long blockedBy) {
    std::vector<long long> ids;
    for (int i = 0; i < count; ++i) {
        service::NewAccount user;
        user.name = "user" + std::to_string(i);
        user.created = "2026-01-01 00:00:00";
        user.storedDigest = "none";
        const long long id = service::addAccount(*store, user);
        if (follows)
            store->execute("INSERT INTO follows (user_id, follow_id, created) VALUES (?, ?, '2026-01-01 00:00:00')",
                           {id, follows});
        if (blockedBy) store->execute("INSERT INTO blocks (user_id, block_id) VALUES (?, ?)", {blockedBy, id});
        ids.push_back(id);
    }
    return ids;
}

}  // namespace userlisttest
