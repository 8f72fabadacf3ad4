#pragma once
// Connections that only read the service's file (Store::openReader), for routes that run beside
// each other: each route leases one for itself and gives it back when done. A connection is opened
// the first time no idle one is left, kept for the next lease and closed with the pool.
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "Store.h"

namespace service {

class ReaderPool {
public:
    explicit ReaderPool(std::filesystem::path file);
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    class Lease {
    public:
        Lease(ReaderPool& pool, std::unique_ptr<Store> store);
        ~Lease();  // back to the pool
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Store& store() const { return *store_; }

    private:
        ReaderPool& pool_;
        std::unique_ptr<Store> store_;
    };

    // An idle connection, or a new one; throws StoreError when none can be opened.
    Lease lease();

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Store>> idle_;
};

}  // namespace service
