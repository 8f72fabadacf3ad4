#pragma once
// The bytes of all request bodies in flight, bounded together. A request reserves its body's bytes
// before reading them, under the budget's lock, and gives them back when its reply is made; a body
// that does not fit beside those in flight is not read at all.
#include <cstddef>
#include <mutex>

namespace service {

class BodyBudget {
public:
    explicit BodyBudget(std::size_t total) : total_(total) {}
    BodyBudget(const BodyBudget&) = delete;
    BodyBudget& operator=(const BodyBudget&) = delete;

    // Bytes held from the budget until destroyed; none when the reservation was refused.
    class Reservation {
    public:
        Reservation() = default;
        Reservation(BodyBudget& budget, std::size_t bytes) : budget_(&budget), bytes_(bytes) {}
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&&) = delete;
        ~Reservation();
        explicit operator bool() const { return budget_ != nullptr; }

    private:
        BodyBudget* budget_ = nullptr;
        std::size_t bytes_ = 0;
    };

    // `bytes` taken when they fit beside the bodies in flight, else a refused reservation.
    Reservation reserve(std::size_t bytes);
    std::size_t inFlight() const;

private:
    const std::size_t total_;
    mutable std::mutex mutex_;
    std::size_t inFlight_ = 0;
};

}  // namespace service
