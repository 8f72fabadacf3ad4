#pragma once
// Copies of small pictures in memory, shared by the replies that send them: those asked for most
// recently, within a bound of bytes of their own. A copy pushed out stays with the replies that
// hold it until they are sent.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/Value.h"

namespace service {

class PictureCopies {
public:
    explicit PictureCopies(std::size_t mostBytes);
    PictureCopies(const PictureCopies&) = delete;
    PictureCopies& operator=(const PictureCopies&) = delete;

    // The copy kept under `key`, now the one asked for most recently; none when none is kept.
    std::shared_ptr<const kit::Data> find(const std::string& key);
    // Keeps `bytes` under `key` when they fit the bound, the copies asked for least recently going
    // to make room: the copy (the one kept already when another loaded it meanwhile).
    std::shared_ptr<const kit::Data> keep(const std::string& key, kit::Data bytes);

private:
    using Entry = std::pair<std::string, std::shared_ptr<const kit::Data>>;
    const std::size_t mostBytes_;
    std::mutex mutex_;  // held for a look-up, never for a load
    std::list<Entry> recent_;  // the one asked for most recently first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    std::size_t bytes_ = 0;
};

}  // namespace service
