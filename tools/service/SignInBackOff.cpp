#include "SignInBackOff.h"

#include <algorithm>
#include <cmath>

#include "Accounts.h"
#include "Route.h"

namespace service {

bool SignInBackOff::reserve(std::string_view key, double now) {
    std::lock_guard lock(mutex_);
    const auto forgetLast = [this] {
        byKey_.erase(order_.back().key);
        order_.pop_back();
    };
    while (!order_.empty() && now - order_.back().last >= kMemory) forgetLast();
    auto found = byKey_.find(key);
    if (found == byKey_.end()) {
        if (order_.size() >= mostKeys_) forgetLast();
        order_.push_front(Tries{std::string(key)});
        found = byKey_.emplace(order_.front().key, order_.begin()).first;
    } else if (now < found->second->closedUntil) {
        return false;
    } else {
        order_.splice(order_.begin(), order_, found->second);
    }
    Tries& tries = *found->second;
    tries.count = std::min(tries.count + 1, kFreeFailures + 64);
    tries.last = now;
    const int beyond = tries.count - kFreeFailures;
    if (beyond > 0) tries.closedUntil = now + std::min(std::ldexp(1.0, beyond - 1), kLongestWait);
    return true;
}

void SignInBackOff::succeeded(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return;
    const Order::iterator tries = found->second;
    byKey_.erase(found);
    order_.erase(tries);
}

PasswordCheck checkPassword(Session& session, std::optional<std::int64_t> user, std::string_view address,
                            std::string_view password, const std::function<void()>& whileUnlocked) {
    const std::string key = user ? "account " + std::to_string(*user) : "address " + std::string(address);
    if (!session.backOff->reserve(key, session.now)) return PasswordCheck::TooManyTries;
    const std::string digest = user ? passwordDigestOf(session.store, *user) : "";
    bool matches = false;
    session.unlocked([&] {
        matches = passwordMatches(digest, password);
        if (matches && whileUnlocked) whileUnlocked();
    });
    if (!matches || (user && passwordDigestOf(session.store, *user) != digest)) return PasswordCheck::Wrong;
    session.backOff->succeeded(key);
    return PasswordCheck::Right;
}

}  // namespace service
