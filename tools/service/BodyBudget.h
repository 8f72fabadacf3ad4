#pragma once
// The room held by all large request bodies in flight, bounded together: what their buffers hold,
// their spare room included, so that the budget is memory (but for the moment a buffer's bytes are
// copied into the larger room it grows into). A body takes room from the budget before it
// allocates it, and gives it back when its reply is made; a body that cannot take the room its next
// bytes need is read no further. A body that is only announced holds nothing, unless its client
// waits to be told to continue: then its stated length is taken first, and the body grows within
// it. The first bytes of every body, as many as a small body has, are its own and never taken from
// the budget: large bodies, however many and however slow, never keep a small one out (small bodies
// are bounded by their cap and the connections).
#include <cstddef>
#include <mutex>

namespace service {

class BodyBudget {
public:
    // `total` bytes for all bodies beyond the `ownBytes` of each.
    BodyBudget(std::size_t total, std::size_t ownBytes) : total_(total), own_(ownBytes) {}
    BodyBudget(const BodyBudget&) = delete;
    BodyBudget& operator=(const BodyBudget&) = delete;

    // Room held from the budget until destroyed.
    class Reservation {
    public:
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&&) = delete;
        ~Reservation();
        // Holds at least `bytes` of a body's room beyond its own: whether they fit beside the
        // bodies in flight. Refused, it holds what it held.
        bool cover(std::size_t bytes);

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
