#pragma once
// Slows the guessing of one mail address's password. The first kFreeFailures failed sign-ins in a
// row cost nothing more (a person mistypes); each one after them closes the address for twice as
// long as the one before, from 1 s up to kLongestWait (15 min): a guesser gets fifteen tries in
// the first twenty minutes and four an hour after that, for any address, registered or not. While the address is closed a sign-in is refused unheard, the
// right password too, so the refusal tells nothing. A success clears the address's count; a count
// is forgotten a day after its last failure. Kept in memory: a restart forgets it. Any thread.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace service {

class SignInBackOff {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr double kLongestWait = 15 * 60;
    static constexpr double kMemory = 24 * 60 * 60;
    static constexpr std::size_t kMostAddresses = 100'000;

    // Whether the address may try a password at `now` (seconds on the service's clock).
    bool open(std::string_view address, double now);
    void failed(std::string_view address, double now);
    void succeeded(std::string_view address);

private:
    struct Failures {
        int count = 0;
        double last = 0;        // the latest failure
        double closedUntil = 0;
    };
    void forgetOld(double now);  // locked

    std::mutex mutex_;
    std::unordered_map<std::string, Failures> failures_;
};

}  // namespace service
