/*
 * Extends the app screen fixture with waiting helpers, user rows added straight into the store,
 * and a spy that records the parameters of every UVConnectionNotification posted under a watched
 * name. listen must run before the request it should catch, and sent then returns what was
 * recorded for that name in order of arrival. show and leaveAndComeBack both settle after each
 * navigation step, so tests read the screen only after its loads have finished.
 */
#include "UserListScreenFixture.h"

#include <gtest/gtest.h>

#include <map>

#include "Accounts.h"
#include "core/UVConnectionNotification.h"
#include "driver/Waiting.h"
#include "ui/NavigationController.h"

namespace userlisttest {

// Derives from kit::Object so it can be registered as a notification observer.
struct UserListScreenTest::Spy final : kit::Object {
    std::map<std::string, std::vector<kit::Dict>> sent;
};

void UserListScreenTest::SetUp() {
    AppScreenTest::SetUp();
    // A fresh spy for each test, so requests recorded in one test never show up in the next.
    spy_ = std::make_shared<Spy>();
}

void UserListScreenTest::show(const std::shared_ptr<kit::ViewController>& screen) {
    AppScreenTest::show(screen);
    settle();
}

void UserListScreenTest::settle() {
    EXPECT_TRUE(kit::driver::runUntilIdle());
    // Runs until idle first, then waits one more second so delayed work and fades also finish.
    EXPECT_TRUE(kit::driver::wait(1));
}

void UserListScreenTest::leaveAndComeBack(kit::ViewController& screen) {
    auto navigation = screen.navigationController();
    ASSERT_TRUE(navigation);
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    settle();
    navigation->popViewController(false);
    settle();
}

void UserListScreenTest::listen(const std::string& finishName) {
    // The block holds only a weak pointer, so it never keeps the spy alive; once the spy is gone,
    // notifications are ignored.
    std::weak_ptr<Spy> weak = spy_;
    kit::NotificationCenter::defaultCenter().addObserver(spy_, finishName, [weak, finishName](const kit::Notification& n) {
        auto spy = weak.lock();
        auto request = n.objectAs<UVConnectionNotification>();
        if (spy && request) spy->sent[finishName].push_back(request->param());
    });
}

std::vector<kit::Dict> UserListScreenTest::sent(const std::string& finishName) const {
    // find rather than operator[], so asking for a name that was never heard does not add an
    // entry.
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
        // Zero means not given, so no follow row is inserted.
        if (follows)
            store->execute("INSERT INTO follows (user_id, follow_id, created) VALUES (?, ?, '2026-01-01 00:00:00')",
                           {id, follows});
        // The block row has blockedBy as its user_id and the new user as block_id.
        if (blockedBy) store->execute("INSERT INTO blocks (user_id, block_id) VALUES (?, ?)", {blockedBy, id});
        ids.push_back(id);
    }
    return ids;
}

}  // namespace userlisttest
