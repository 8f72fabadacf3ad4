#include "foundation/NotificationCenter.h"

#include <algorithm>

namespace kit {

struct NotificationCenter::Entry {
    WeakObject observer;
    const Object* observerAddress;  // identity for removal; never dereferenced
    std::string name;
    Handler handler;
    WeakObject sender;
    const Object* senderAddress;  // nullptr: any sender
    bool removed = false;

    bool isLive() const {
        return !removed && !observer.expired() && (!senderAddress || !sender.expired());
    }

    bool matches(const Notification& notification) const {
        if (name != notification.name) return false;
        if (!senderAddress) return true;
        auto alive = sender.lock();
        return alive && alive == notification.object;
    }
};

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const WeakObject& observer, std::string name, Handler handler,
                                     const ObjectRef& sender) {
    auto alive = observer.lock();
    if (!alive || !handler) return;  // could never be called
    auto entry = std::make_shared<Entry>(
        Entry{observer, alive.get(), std::move(name), std::move(handler), sender, sender.get()});
    entries_.push_back(std::move(entry));
}

void NotificationCenter::post(const Notification& notification) {
    // Handlers may add, remove and post: walk a snapshot, skipping what was removed meanwhile.
    const auto snapshot = entries_;
    bool sawExpired = false;
    for (const auto& entry : snapshot) {
        if (entry->removed || !entry->matches(notification)) continue;
        auto observer = entry->observer.lock();  // keeps the observer alive through its handler
        if (!observer) {
            sawExpired = true;
            continue;
        }
        entry->handler(notification);
    }
    if (sawExpired) {
        std::erase_if(entries_, [](const auto& entry) { return entry->observer.expired(); });
    }
}

void NotificationCenter::post(std::string name, const ObjectRef& object, Dict userInfo) {
    post(Notification{std::move(name), object, std::move(userInfo)});
}

void NotificationCenter::removeObserver(const Object* observer) {
    removeWhere([observer](const Entry& e) { return e.observerAddress == observer; });
}

void NotificationCenter::removeObserver(const Object* observer, std::string_view name) {
    removeWhere([observer, name](const Entry& e) { return e.observerAddress == observer && e.name == name; });
}

void NotificationCenter::removeObserver(const Object* observer, std::string_view name, const Object* sender) {
    if (!sender) return removeObserver(observer, name);
    removeWhere([observer, name, sender](const Entry& e) {
        return e.observerAddress == observer && e.name == name && e.senderAddress == sender;
    });
}

std::size_t NotificationCenter::observerCount(std::string_view name) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [name](const auto& entry) { return entry->name == name && entry->isLive(); });
}

void NotificationCenter::removeWhere(const std::function<bool(const Entry&)>& predicate) {
    std::erase_if(entries_, [&predicate](const auto& entry) {
        if (!predicate(*entry) && !entry->observer.expired()) return false;
        entry->removed = true;
        return true;
    });
}

}  // namespace kit
