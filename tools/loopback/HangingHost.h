#pragma once
// A host on 127.0.0.1 that accepts connections and never answers them: a peer that hangs. Each
// connection is held until release(); from then on every one held or accepted later is closed at
// once, so that its client fails fast.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loopback {

class HangingHost {
public:
    HangingHost();
    ~HangingHost();  // releases
    HangingHost(const HangingHost&) = delete;
    HangingHost& operator=(const HangingHost&) = delete;

    std::string host() const;  // "127.0.0.1:<port>"
    // The connections accepted before release().
    int held() const;
    // Waits at most `wait` until `count` connections are held: whether they are.
    bool awaitHeld(int count, std::chrono::milliseconds wait) const;
    void release();

private:
    void acceptAll();

    int listening_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<int> open_;  // held, until release()
    int held_ = 0;
    bool released_ = false;
    std::thread thread_;
};

}  // namespace loopback
