/*
 * Hands out read-only Store connections under a mutex, reusing the most recently returned one
 * first and opening a new one only when none is idle; a Lease puts its connection back on
 * destruction.
 */
#include "ReaderPool.h"

#include <utility>

namespace service {

ReaderPool::ReaderPool(std::filesystem::path file) : file_(std::move(file)) {}

ReaderPool::Lease::Lease(ReaderPool& pool, Reader reader) : pool_(&pool), reader_(std::move(reader)) {}

ReaderPool::Lease::~Lease() {
    if (!reader_.store) return;  // moved from
    std::lock_guard lock(pool_->mutex_);
    pool_->idle_.push_back(std::move(reader_));
}

ReaderPool::Lease ReaderPool::lease() {
    std::unique_lock lock(mutex_);
    if (!idle_.empty()) {
        Reader reader = std::move(idle_.back());
        idle_.pop_back();
        // The mutex is released before lifting limits or opening the file, so other leases are not
        // held up by that work.
        lock.unlock();
        if (reader.limited) {
            reader.store->unlimitWork();
            reader.limited = false;
        }
        return Lease(*this, std::move(reader));
    }
    lock.unlock();
    std::string whyNot;
    auto store = Store::openReader(file_, &whyNot);
    if (!store) throw StoreError(file_.string() + ": " + whyNot);
    return Lease(*this, {std::move(store), false});
}

std::optional<ReaderPool::Lease> ReaderPool::leaseIdle(std::uint64_t steps) {
    Reader reader;
    {
        std::lock_guard lock(mutex_);
        if (idle_.empty()) return std::nullopt;
        reader = std::move(idle_.back());
        idle_.pop_back();
    }
    reader.store->limitWork(steps);
    // Marked so that the next plain lease() lifts the limit again.
    reader.limited = true;
    return Lease(*this, std::move(reader));
}

}  // namespace service
