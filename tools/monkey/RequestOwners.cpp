#include "RequestOwners.h"

#include <algorithm>
#include <set>

#include "driver/FrontScreen.h"
#include "ui/ViewController.h"

namespace monkey {
namespace {

std::weak_ptr<kit::ViewController> front() { return kit::driver::FrontScreen::current().controller(); }

}  // namespace

void RequestOwners::started(const kit::URLRequest& request) {
    owners_[&request] = {front()};
    thisStep_.push_back(&request);
}

void RequestOwners::stepEnds() {
    std::set<const kit::URLRequest*> running;
    for (const auto& pending : kit::URLConnection::pending()) running.insert(pending.request);
    std::erase_if(owners_, [&](const auto& entry) { return !running.contains(entry.first); });
    const auto end = front();
    for (const auto* request : thisStep_)
        if (const auto found = owners_.find(request); found != owners_.end()) found->second.push_back(end);
    thisStep_.clear();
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
