#include "ReaderPool.h"

#include <string>
#include <utility>

namespace service {

ReaderPool::ReaderPool(std::filesystem::path file) : file_(std::move(file)) {}

ReaderPool::Lease::Lease(ReaderPool& pool, std::unique_ptr<Store> store) : pool_(pool), store_(std::move(store)) {}

ReaderPool::Lease::~Lease() {
    std::lock_guard lock(pool_.mutex_);
    pool_.idle_.push_back(std::move(store_));
}

ReaderPool::Lease ReaderPool::lease() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto store = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(store));
        }
    }
    std::string whyNot;
    auto store = Store::openReader(file_, &whyNot);
    if (!store) throw StoreError(file_.string() + ": " + whyNot);
    return Lease(*this, std::move(store));
}

}  // namespace service
