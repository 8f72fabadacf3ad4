/*
 * Holds a control's target-action entries, each a target identity, key, event bit mask, call and
 * weak liveness token. insert merges a repeated target and key into one entry. erase and
 * removeTarget clear event bits and drop entries left with none. send and hasActions consider only
 * entries whose token has not expired.
 */
#include "ui/TargetAction.h"

#include <algorithm>

namespace kit {

void TargetActionList::insert(const void* target, std::string key, std::uint32_t events,
                              std::function<void(Object&)> call, std::weak_ptr<void> alive) {
    for (auto& entry : entries_) {
        // A live match just gains the new bits and keeps its existing call; e.g. registering with
        // events 1, then 2, leaves one entry with 3.
        if (entry.target == target && entry.key == key && !entry.alive.expired()) {
            entry.events |= events;
            return;
        }
    }
    // Expired entries are pruned only here, on a new insertion.
    std::erase_if(entries_, [](const Entry& e) { return e.alive.expired(); });
    entries_.push_back({target, std::move(key), events, std::move(call), std::move(alive)});
}

void TargetActionList::erase(const void* target, const std::string& key, std::uint32_t events) {
    for (auto& entry : entries_)
        if (entry.target == target && entry.key == key) entry.events &= ~events;
    std::erase_if(entries_, [](const Entry& e) { return e.events == 0; });
}

void TargetActionList::removeTarget(const Object* target, std::uint32_t events) {
    for (auto& entry : entries_)
        if (target == nullptr || entry.target == identity(target)) entry.events &= ~events;
    std::erase_if(entries_, [](const Entry& e) { return e.events == 0; });
}

void TargetActionList::send(Object& sender, std::uint32_t events) const {
    // The calls are copied out first, so a call that changes this list cannot disturb the loop.
    std::vector<std::function<void(Object&)>> calls;
    for (const auto& entry : entries_)
        if ((entry.events & events) && !entry.alive.expired()) calls.push_back(entry.call);
    for (const auto& call : calls) call(sender);
}

bool TargetActionList::hasActions(std::uint32_t events) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [events](const Entry& e) { return (e.events & events) && !e.alive.expired(); });
}

}  // namespace kit
