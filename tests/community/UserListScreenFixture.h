#pragma once
// The user list screens against the local service: the application launched with the viewer
// signed in, the screen pushed on the Top tab, and the parameters of the requests that ended under
// a finish name.
#include <memory>
#include <string>
#include <vector>

#include "AppScreenFixture.h"

namespace userlisttest {

inline constexpr int kFirstIcon = 1;  // liked by aki, ben, chika and dan

class UserListScreenTest : public servicetest::AppScreenTest {
protected:
    void SetUp() override;

    // Launches the application (once), pushes the screen on the Top tab and lets it load.
    void show(const std::shared_ptr<kit::ViewController>& screen);
    static void settle();  // runs until idle and lets the fades and delays of a second end
    // Another screen pushed over the screen and taken off again, settling each time.
    static void leaveAndComeBack(kit::ViewController& screen);

    // The parameters of every request that ended under the finish name, in order.
    std::vector<kit::Dict> sent(const std::string& finishName) const;
    void listen(const std::string& finishName);
    // `count` new users, each following `follows` (when given) and blocked by `blockedBy` (when given).
    std::vector<long long> addUsers(int count, long long follows = 0, long long blockedBy = 0);

private:
    struct Spy;
    std::shared_ptr<Spy> spy_;
};

}  // namespace userlisttest
