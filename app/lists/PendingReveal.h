#pragma once
// The reveal a list screen has pending: the next rows of one list, shown a delay after its
// load-more row came into view. It is tied to the list that started it: the list reads as loading
// more until the reveal runs or is cancelled, and a cancel lets that list ask again. Owned by the
// screen whose lists it marks; main thread only.
#include <functional>
#include <memory>

namespace kit {
class Timer;
}

class PendingReveal {
public:
    PendingReveal() = default;
    PendingReveal(const PendingReveal&) = delete;
    PendingReveal& operator=(const PendingReveal&) = delete;
    ~PendingReveal();

    // Marks `list` as loading more and runs `reveal` after `delay` seconds, unless cancelled first.
    // A reveal already pending is cancelled.
    template <class List>
    void start(List& list, double delay, std::function<void()> reveal) {
        cancel();
        list.setIsMoreLoad(true);
        schedule(delay, [&list] { list.setIsMoreLoad(false); }, std::move(reveal));
    }

    // Drops the pending reveal, if any, and lets its list ask again; whether one was pending.
    bool cancel();
    bool isPending() const { return timer_ != nullptr; }

private:
    void schedule(double delay, std::function<void()> release, std::function<void()> reveal);

    std::shared_ptr<kit::Timer> timer_;
    std::function<void()> release_;
};
