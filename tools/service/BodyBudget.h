#pragma once
// The bytes of all large request bodies in flight, bounded together. A request holds its body's
// bytes as they arrive, taken from the budget in slices under its lock, and gives them back when its
// reply is made; a body whose next bytes do not fit beside those in flight is read no further. A
// body that is only announced holds nothing. The first bytes of every body, as many as a small body
// has, are its own and never taken from the budget: large bodies, however many and however slow,
// never keep a small one out (small bodies are bounded by their cap and the connections).
#include <cstddef>
#include <mutex>

namespace service {

class BodyBudget {
public:
    // What a reservation takes at a time, so that the lock is taken once a slice, not once a read.
    static constexpr std::size_t kSlice = 16 * 1024;

    // `total` bytes for all bodies beyond the `ownBytes` of each.
    BodyBudget(std::size_t total, std::size_t ownBytes) : total_(total), own_(ownBytes) {}
    BodyBudget(const BodyBudget&) = delete;
    BodyBudget& operator=(const BodyBudget&) = delete;

    // Bytes held from the budget until destroyed.
    class Reservation {
    public:
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&&) = delete;
        ~Reservation();
        // Holds at least the `bytes` of a body beyond its own, a slice more at a time (or just enough
        // when a slice does not fit): whether they fit beside the bodies in flight. Refused, it
        // holds what it held.
        bool cover(std::size_t bytes);
        // Whether `bytes` of a body would fit beside the bodies in flight now; nothing is held.
        bool couldCover(std::size_t bytes) const;

    private:
        friend class BodyBudget;
        explicit Reservation(BodyBudget& budget) : budget_(&budget) {}
        BodyBudget* budget_;
        std::size_t bytes_ = 0;
    };

    // A reservation holding nothing yet.
    Reservation reservation() { return Reservation(*this); }
    std::size_t inFlight() const;

private:
    const std::size_t total_;
    const std::size_t own_;
    mutable std::mutex mutex_;
    std::size_t inFlight_ = 0;
};

}  // namespace service
