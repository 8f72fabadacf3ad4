/*
 * Every reservation charges one shared `inFlight_` counter under the budget's mutex. It adds to
 * the counter as it grows and subtracts its whole hold when destroyed.
 */
#include "BodyBudget.h"

#include <utility>

namespace service {

// The source is left with no budget, so only one of the two gives the bytes back.
BodyBudget::Reservation::Reservation(Reservation&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

BodyBudget::Reservation::~Reservation() {
    if (!budget_) return;
    std::lock_guard lock(budget_->mutex_);
    budget_->inFlight_ -= bytes_;
}

bool BodyBudget::Reservation::cover(std::size_t bytes) {
    // A body's own bytes are never charged. With 4096 own bytes, a request for 10000 needs 5904,
    // and a request for 3000 needs nothing and returns without locking.
    bytes = bytes > budget_->own_ ? bytes - budget_->own_ : 0;
    if (bytes <= bytes_) return true;
    std::lock_guard lock(budget_->mutex_);
    const std::size_t needed = bytes - bytes_;
    // Room is added only when it fits, so `inFlight_` never exceeds `total_` and this subtraction
    // cannot wrap.
    if (needed > budget_->total_ - budget_->inFlight_) return false;
    budget_->inFlight_ += needed;
    // A hold only grows, and a smaller request later leaves it unchanged.
    bytes_ = bytes;
    return true;
}

std::size_t BodyBudget::inFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

}  // namespace service
