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
        const std::string waitAgain = waitAsStoreDoes_;
        lock.unlock();
        Lease lease(*this, std::move(reader));
        if (!lease.reader_.waits) {
            lease.store().execute(waitAgain);
            lease.reader_.waits = true;
        }
        return lease;
    }
    lock.unlock();
    std::string whyNot;
    auto store = Store::openReader(file_, &whyNot);
    if (!store) throw StoreError(file_.string() + ": " + whyNot);
    const std::string wait =
        "PRAGMA busy_timeout = " + std::to_string(store->queryRow("PRAGMA busy_timeout")["timeout"].integerValue());
    lock.lock();
    waitAsStoreDoes_ = wait;
    lock.unlock();
    return Lease(*this, {std::move(store), true});
}

std::optional<ReaderPool::Lease> ReaderPool::leaseIdle() {
    Reader reader;
    {
        std::lock_guard lock(mutex_);
        if (idle_.empty()) return std::nullopt;
        reader = std::move(idle_.back());
        idle_.pop_back();
    }
    Lease lease(*this, std::move(reader));
    if (lease.reader_.waits) {
        lease.store().execute("PRAGMA busy_timeout = 0");
        lease.reader_.waits = false;
    }
    return lease;
}

}  // namespace service
