#pragma once
// Connections that only read the service's file (Store::openReader), for routes that run beside
// each other: each route leases one for itself and gives it back when done. A connection is opened
// the first time no idle one is left, kept for the next lease and closed with the pool.
// A lease taken at once (leaseIdle) never waits and does little: it opens no connection, and its
// statements fail at once on a locked file or past their steps (Store::limitWork).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Store.h"

namespace service {

class ReaderPool {
public:
    explicit ReaderPool(std::filesystem::path file);
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // A connection with whether its work is limited.
    struct Reader {
        std::unique_ptr<Store> store;
        bool limited = false;
    };

    class Lease {
    public:
        Lease(ReaderPool& pool, Reader reader);
        ~Lease();  // back to the pool
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        Store& store() const { return *reader_.store; }

    private:
        friend class ReaderPool;
        ReaderPool* pool_;
        Reader reader_;
    };

    // An idle connection, or a new one; throws StoreError when none can be opened.
    Lease lease();
    // An idle connection whose statements take about `steps` steps in all and never wait on a
    // locked file; nothing when none is idle.
    std::optional<Lease> leaseIdle(std::uint64_t steps);

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    std::vector<Reader> idle_;
};

}  // namespace service
