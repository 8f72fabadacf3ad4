#include "SignInBackOff.h"

#include <algorithm>
#include <cmath>

namespace service {

bool SignInBackOff::open(std::string_view address, double now) {
    std::lock_guard lock(mutex_);
    const auto it = failures_.find(std::string(address));
    return it == failures_.end() || now >= it->second.closedUntil;
}

void SignInBackOff::failed(std::string_view address, double now) {
    std::lock_guard lock(mutex_);
    if (failures_.size() >= kMostAddresses) forgetOld(now);
    Failures& failures = failures_[std::string(address)];
    if (now - failures.last >= kMemory) failures = {};
    failures.count = std::min(failures.count + 1, kFreeFailures + 64);
    failures.last = now;
    const int beyond = failures.count - kFreeFailures;
    if (beyond > 0) failures.closedUntil = now + std::min(std::ldexp(1.0, beyond - 1), kLongestWait);
}

void SignInBackOff::succeeded(std::string_view address) {
    std::lock_guard lock(mutex_);
    failures_.erase(std::string(address));
}

void SignInBackOff::forgetOld(double now) {
    std::erase_if(failures_, [now](const auto& entry) {
        return now - entry.second.last >= kMemory || (entry.second.count <= kFreeFailures && now >= entry.second.closedUntil);
    });
}

}  // namespace service
