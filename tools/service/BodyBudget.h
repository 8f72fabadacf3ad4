#pragma once
// The bytes of all request bodies in flight, bounded together. A request holds its body's bytes as
// they arrive, taken from the budget in slices under its lock, and gives them back when its reply
// is made; a body whose next bytes do not fit beside those in flight is read no further. A body
// that is only announced holds nothing.
#include <cstddef>
#include <mutex>

namespace service {

class BodyBudget {
public:
    // What a reservation takes at a time, so that the lock is taken once a slice, not once a read.
    static constexpr std::size_t kSlice = 16 * 1024;

    explicit BodyBudget(std::size_t total) : total_(total) {}
    BodyBudget(const BodyBudget&) = delete;
    BodyBudget& operator=(const BodyBudget&) = delete;

    // Bytes held from the budget until destroyed.
    class Reservation {
    public:
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&&) = delete;
        ~Reservation();
        // Holds at least `bytes` in all, a slice more at a time (or just enough when a slice does
        // not fit): whether they fit beside the bodies in flight. Refused, it holds what it held.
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
    mutable std::mutex mutex_;
    std::size_t inFlight_ = 0;
};

}  // namespace service
