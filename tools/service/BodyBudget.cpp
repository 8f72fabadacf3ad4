#include "BodyBudget.h"

#include <utility>

namespace service {

BodyBudget::Reservation::Reservation(Reservation&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_) {}

BodyBudget::Reservation::~Reservation() {
    if (!budget_) return;
    std::lock_guard lock(budget_->mutex_);
    budget_->inFlight_ -= bytes_;
}

BodyBudget::Reservation BodyBudget::reserve(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    if (bytes > total_ - inFlight_) return {};
    inFlight_ += bytes;
    return {*this, bytes};
}

std::size_t BodyBudget::inFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

}  // namespace service
