#pragma once
// Target-action pairs per event mask, as controls and bar items keep them. A target is held
// weakly; the same target and action added twice for an event are kept once. An action takes
// the sender (any kit::Object subclass; the pair is skipped when the sender is not of that type)
// or nothing.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Object.h"

namespace kit {

class TargetActionList {
public:
    template <class T, class S>
    void add(const std::shared_ptr<T>& target, void (T::*action)(S&), std::uint32_t events) {
        std::weak_ptr<T> weak = target;
        insert(identity(target.get()), keyOf(action), events, [weak, action](Object& sender) {
            auto self = weak.lock();
            auto* typed = dynamic_cast<S*>(&sender);
            if (self && typed) ((*self).*action)(*typed);
        }, target);
    }
    template <class T>
    void add(const std::shared_ptr<T>& target, void (T::*action)(), std::uint32_t events) {
        std::weak_ptr<T> weak = target;
        insert(identity(target.get()), keyOf(action), events, [weak, action](Object&) {
            if (auto self = weak.lock()) ((*self).*action)();
        }, target);
    }
    template <class T, class A>
    void remove(const T* target, A action, std::uint32_t events) { erase(identity(target), keyOf(action), events); }
    void removeTarget(const Object* target, std::uint32_t events);  // every action of the target

    // Calls every live pair registered for any of `events`, in the order they were added.
    void send(Object& sender, std::uint32_t events) const;
    bool hasActions(std::uint32_t events) const;

private:
    struct Entry {
        const void* target;
        std::string key;
        std::uint32_t events;
        std::function<void(Object&)> call;
        std::weak_ptr<void> alive;
    };
    // The address of the whole object, so that a target is the same whichever base points at it.
    template <class T>
    static const void* identity(const T* target) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(target);
        else
            return target;
    }
    template <class A>
    static std::string keyOf(A action) {
        std::string key(sizeof(A), '\0');
        std::memcpy(key.data(), &action, sizeof(A));
        return key;
    }
    void insert(const void* target, std::string key, std::uint32_t events, std::function<void(Object&)> call,
                std::weak_ptr<void> alive);
    void erase(const void* target, const std::string& key, std::uint32_t events);
    std::vector<Entry> entries_;
};

}  // namespace kit
