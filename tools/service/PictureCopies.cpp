/*
 * Keeps small picture bytes under string keys in least-recently-used order, with the list holding
 * the order and the map pointing into it, all under one mutex.
 */
#include "PictureCopies.h"

namespace service {

PictureCopies::PictureCopies(std::size_t mostBytes) : mostBytes_(mostBytes) {}

std::shared_ptr<const kit::Data> PictureCopies::find(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return nullptr;
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->second;
}

std::shared_ptr<const kit::Data> PictureCopies::keep(const std::string& key, kit::Data bytes) {
    auto copy = std::make_shared<const kit::Data>(std::move(bytes));
    // A copy larger than the whole bound is handed back without being kept.
    if (copy->size() > mostBytes_) return copy;
    std::lock_guard lock(mutex_);
    // A copy kept meanwhile under this key wins, so the replies share one.
    if (const auto kept = byKey_.find(key); kept != byKey_.end()) return kept->second->second;
    while (bytes_ + copy->size() > mostBytes_) {
        bytes_ -= recent_.back().second->size();
        byKey_.erase(recent_.back().first);
        recent_.pop_back();
    }
    recent_.emplace_front(key, copy);
    byKey_.emplace(key, recent_.begin());
    bytes_ += copy->size();
    return copy;
}

}  // namespace service
