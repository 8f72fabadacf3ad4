#pragma once
// Notifications by name, posted synchronously on the main thread. An observer is registered with
// its own weak handle: once it is destroyed its registrations are never called again. A
// registration may name one sender; it then hears only posts whose object is that sender (held
// weakly: once the sender is gone the registration hears nothing and is dropped, on the next post
// or registration). Main thread only. Handlers may add, remove and post while a post runs; a
// registration removed meanwhile is not called, one added meanwhile hears the next post.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Value.h"

namespace kit {

struct Notification {
    std::string name;
    ObjectRef object;
    Dict userInfo;

    template <class T>
    std::shared_ptr<T> objectAs() const { return std::dynamic_pointer_cast<T>(object); }
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    void addObserver(const WeakObject& observer, std::string name, Handler handler,
                     const ObjectRef& sender = nullptr);

    template <class T>
    void addObserver(const std::shared_ptr<T>& observer, void (T::*method)(const Notification&),
                     std::string name, const ObjectRef& sender = nullptr) {
        std::weak_ptr<T> weak = observer;
        addObserver(WeakObject(observer), std::move(name), [weak, method](const Notification& n) {
            if (auto self = weak.lock()) ((*self).*method)(n);
        }, sender);
    }

    void post(const Notification& notification);
    void post(std::string name, const ObjectRef& object = nullptr, Dict userInfo = {});

    void removeObserver(const Object* observer);
    void removeObserver(const Object* observer, std::string_view name);
    void removeObserver(const Object* observer, std::string_view name, const Object* sender);  // nullptr: any sender

    std::size_t observerCount(std::string_view name) const;  // live registrations for a name
    std::size_t registrationCount() const;                   // kept, live or not yet dropped

private:
    struct Entry;
    static constexpr std::size_t kSweepSlack = 64;
    void removeWhere(const std::function<bool(const Entry&)>& predicate);
    void sweep();  // drops the dead registrations, or notes it for the end of the running post
    std::vector<std::shared_ptr<Entry>> entries_;
    int posting_ = 0;
    bool sweepPending_ = false;
    std::size_t liveAfterSweep_ = 0;
};

}  // namespace kit
