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

    // A registration that can never be called again: removed, its observer or its sender gone.
    bool isDead() const { return removed || observer.expired() || (senderAddress && sender.expired()); }

    bool matches(const Notification& notification) const {
        return name == notification.name && (!senderAddress || senderAddress == notification.object.get());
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
    entries_.push_back(std::make_shared<Entry>(
        Entry{observer, alive.get(), std::move(name), std::move(handler), sender, sender.get()}));
    // Registrations that died without a post in between are dropped once they could double the list.
    if (entries_.size() >= 2 * liveAfterSweep_ + kSweepSlack) sweep();
}

void NotificationCenter::post(const Notification& notification) {
    // Handlers may add, remove and post. Entries are only marked while a post runs and swept after
    // the outermost one; those added meanwhile (past `count`) wait for the next post.
    ++posting_;
    const std::size_t count = entries_.size();
    bool sawDead = false;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.isDead()) {
            sawDead = true;
            continue;
        }
        if (!entry.matches(notification)) continue;
        // The sender matched by address and is alive, so it is this notification's object.
        const auto keep = entries_[i];                // the handler may remove it
        const auto observer = keep->observer.lock();  // and keeps its observer alive through the call
        if (observer) keep->handler(notification);
    }
    --posting_;
    if (sawDead || sweepPending_) sweep();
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
                         [name](const auto& entry) { return entry->name == name && !entry->isDead(); });
}

std::size_t NotificationCenter::registrationCount() const { return entries_.size(); }

void NotificationCenter::removeWhere(const std::function<bool(const Entry&)>& predicate) {
    bool marked = false;
    for (const auto& entry : entries_) {
        if (entry->removed || !predicate(*entry)) continue;
        entry->removed = true;
        marked = true;
    }
    if (marked) sweep();
}

void NotificationCenter::sweep() {
    if (posting_ > 0) {
        sweepPending_ = true;
        return;
    }
    sweepPending_ = false;
    std::erase_if(entries_, [](const auto& entry) {
        if (!entry->isDead()) return false;
        entry->removed = true;
        return true;
    });
    liveAfterSweep_ = entries_.size();
}

}  // namespace kit
