#pragma once
// Connections that only read the service's file (Store::openReader), for routes that run beside
// each other: each route leases one for itself and gives it back when done. A connection is opened
// the first time no idle one is left, kept for the next lease and closed with the pool.
// A lease taken at once (leaseIdle) never waits: it opens no connection, and a statement on it
// that finds the file locked fails at once instead of waiting as Store waits.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Store.h"

namespace service {

class ReaderPool {
public:
    explicit ReaderPool(std::filesystem::path file);
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // A connection with whether it waits on a locked file.
    struct Reader {
        std::unique_ptr<Store> store;
        bool waits = true;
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
    // An idle connection that does not wait on a locked file; nothing when none is idle.
    std::optional<Lease> leaseIdle();

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    std::vector<Reader> idle_;
    std::string waitAsStoreDoes_;  // the statement giving a reader back its wait, from the first one opened
};

}  // namespace service
