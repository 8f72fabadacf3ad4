#pragma once
// The service's data as requests reach it, under one lock: a route that only reads holds it shared
// on a reading connection of its own, beside the other readers; every other route holds it alone
// on the writing connection. A write answered before a read was sent is seen by that read. What
// else the lock guards (the maintenance switch, the social networks) is read under either hold.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <utility>

#include "ReaderPool.h"

namespace service {

class Store;

// For tests: called each time a write lets go of the data for its slow work, on its thread before
// that work (a test holds a route there). None by default. Any thread.
void setUnlockedHook(std::function<void()> hook);

class StoreAccess {
public:
    // `writer` is open on `file`, which the readers open too.
    StoreAccess(std::unique_ptr<Store> writer, std::filesystem::path file);
    StoreAccess(const StoreAccess&) = delete;
    StoreAccess& operator=(const StoreAccess&) = delete;

    // A reading connection, the data held shared until destroyed.
    class Reading {
    public:
        Store& store() const { return reader_.store(); }

    private:
        friend class StoreAccess;
        Reading(std::shared_lock<std::shared_mutex> lock, ReaderPool::Lease reader)
            : lock_(std::move(lock)), reader_(std::move(reader)) {}
        std::shared_lock<std::shared_mutex> lock_;
        ReaderPool::Lease reader_;  // given back before the lock
    };

    // The writing connection, the data held alone until destroyed.
    class Writing {
    public:
        Store& store() const { return store_; }
        // Runs `work` without holding the data, then holds it again: what was read before may
        // have changed since.
        void unlocked(const std::function<void()>& work);

    private:
        friend class StoreAccess;
        Writing(std::unique_lock<std::shared_mutex> lock, Store& store) : lock_(std::move(lock)), store_(store) {}
        std::unique_lock<std::shared_mutex> lock_;
        Store& store_;
    };

    // Waits while a write holds the data; throws StoreError when no reading connection opens.
    Reading read();
    // Without waiting on anything: nothing when a write holds the data or no reading connection
    // is idle. A statement that finds the file locked, or that passes the `steps` of SQLite's
    // machine that the reading's statements take in all, fails at once.
    std::optional<Reading> readAtOnce(std::uint64_t steps);
    Writing write();
    // The data held shared, to read what the lock guards beside it.
    std::shared_lock<std::shared_mutex> holdShared();

private:
    std::shared_mutex mutex_;
    std::unique_ptr<Store> writer_;
    ReaderPool readers_;
};

}  // namespace service
