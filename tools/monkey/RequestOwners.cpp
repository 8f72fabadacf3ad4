/*
 * Records, for each request the fault layer reports starting, the screens that may own it. When it
 * starts, these are the front controller and those heldControllers() returns. When the step ends,
 * the front controller and any held controller that was not held at the step's start are added to
 * that step's requests. waitsFor asks whether any still-pending request lists the screen.
 * stepStarts sets the baseline of held controllers for the step.
 */
#include "RequestOwners.h"

#include <algorithm>
#include <set>

#include "Invariants.h"
#include "driver/FrontScreen.h"
#include "ui/ViewController.h"

namespace monkey {
namespace {

std::weak_ptr<kit::ViewController> front() { return kit::driver::FrontScreen::current().controller(); }

}  // namespace

void RequestOwners::stepStarts() {
    heldAtStart_.clear();
    for (const auto& controller : heldControllers()) heldAtStart_.push_back(controller);
}

void RequestOwners::started(const kit::URLRequest& request) {
    Owners& owners = owners_[&request];
    // Assigning here, not appending, drops owners left under the same request address by an
    // earlier exchange.
    owners = {front()};
    for (const auto& controller : heldControllers()) owners.push_back(controller);
    thisStep_.push_back(&request);
}

void RequestOwners::stepEnds() {
    std::set<const kit::URLRequest*> running;
    for (const auto& pending : kit::URLConnection::pending()) running.insert(pending.request);
    // Requests that are no longer pending are forgotten, so the map only covers exchanges under
    // way.
    std::erase_if(owners_, [&](const auto& entry) { return !running.contains(entry.first); });
    Owners ends{front()};
    for (const auto& controller : heldControllers())
        if (std::none_of(heldAtStart_.begin(), heldAtStart_.end(),
                         [&](const auto& held) { return held.lock() == controller; }))
            ends.push_back(controller);
    for (const auto* request : thisStep_)
        if (const auto found = owners_.find(request); found != owners_.end())
            found->second.insert(found->second.end(), ends.begin(), ends.end());
    thisStep_.clear();
    // The controllers held now become the next step's baseline, so a controller held across steps
    // is not counted as new again.
    stepStarts();
}

bool RequestOwners::waitsFor(const kit::ViewController& screen) const {
    std::set<const kit::URLRequest*> running;
    for (const auto& pending : kit::URLConnection::pending()) running.insert(pending.request);
    return std::any_of(owners_.begin(), owners_.end(), [&](const auto& entry) {
        return running.contains(entry.first) &&
               std::any_of(entry.second.begin(), entry.second.end(),
                           [&](const auto& owner) { return owner.lock().get() == &screen; });
    });
}

}  // namespace monkey
