/*
 * Keeps one process-wide record of the authorization status and of the managers now updating,
 * which startUpdatingLocation adds to and stopUpdatingLocation or the destructor removes from.
 * deliverFix checks a fix and hands it to each listed manager that still updates, and hear applies
 * that manager's distance filter before telling its delegate.
 */
#include "services/LocationManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {
namespace {

constexpr double kEarthRadius = 6371000;

struct Service {
    LocationAuthorizationStatus status = LocationAuthorizationStatus::NotDetermined;
    std::vector<std::weak_ptr<LocationManager>> updating;
};

Service& service() {
    static Service shared;
    return shared;
}

// Drops this manager along with every entry whose manager is gone. In the destructor the lock of
// this manager already fails, so it leaves as an expired entry.
void forget(const LocationManager* manager) {
    std::erase_if(service().updating, [manager](const std::weak_ptr<LocationManager>& each) {
        const auto held = each.lock();
        return !held || held.get() == manager;
    });
}

}  // namespace

// Haversine distance: one degree of latitude gives 2 * 6371000 * asin(sin(0.5°)), about 111195 m.
// The min keeps asin in its domain when rounding pushes sqrt(h) just above 1.
double distanceBetween(const Location& a, const Location& b) {
    const double toRadians = std::numbers::pi / 180;
    const double dLat = (b.latitude - a.latitude) * toRadians;
    const double dLon = (b.longitude - a.longitude) * toRadians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(a.latitude * toRadians) * std::cos(b.latitude * toRadians) * std::sin(dLon / 2) *
                         std::sin(dLon / 2);
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

std::shared_ptr<LocationManager> LocationManager::create() { return std::make_shared<LocationManager>(); }

LocationManager::~LocationManager() { forget(this); }

void LocationManager::startUpdatingLocation() {
    auto& shared = service();
    if (shared.status == LocationAuthorizationStatus::NotDetermined) shared.status = LocationAuthorizationStatus::Authorized;
    if (shared.status != LocationAuthorizationStatus::Authorized) {
        if (auto heard = delegate())
            heard->locationManagerDidFailWithError(*this, {kLocationErrorDomain, kLocationErrorDenied, "denied"});
        return;
    }
    // Keeps a second start from listing the same manager twice. shared_from_this needs the manager
    // to be owned by a shared_ptr, as create() makes it.
    if (updating_) return;
    updating_ = true;
    shared.updating.push_back(std::static_pointer_cast<LocationManager>(shared_from_this()));
}

void LocationManager::stopUpdatingLocation() {
    // lastSent_ is kept, so after a restart the filter still measures from the last fix sent
    // before the stop.
    updating_ = false;
    forget(this);
}

void LocationManager::hear(const Location& fix) {
    // Measured from the last fix sent, not the last heard: with a filter of 100, moves of 60 then
    // 60 send the second fix, at 120 m.
    if (lastSent_ && distanceFilter_ > 0 && distanceBetween(*lastSent_, fix) < distanceFilter_) return;
    const auto previous = lastSent_;
    lastSent_ = fix;
    if (auto heard = delegate()) heard->locationManagerDidUpdateToLocation(*this, fix, previous);
}

LocationAuthorizationStatus LocationManager::authorizationStatus() { return service().status; }

void LocationManager::setAuthorizationStatus(LocationAuthorizationStatus status) { service().status = status; }

bool LocationManager::deliverFix(const Location& fix) {
    if (!std::isfinite(fix.latitude) || !std::isfinite(fix.longitude) || std::abs(fix.latitude) > 90 ||
        std::abs(fix.longitude) > 180 || !std::isfinite(fix.horizontalAccuracy))
        return false;
    // Strong copies made before any delegate runs keep the list stable while delegates stop, start
    // or drop managers. The updating_ check skips managers stopped earlier in the same delivery.
    std::vector<std::shared_ptr<LocationManager>> listeners;
    for (const auto& each : service().updating)
        if (auto held = each.lock()) listeners.push_back(held);
    for (const auto& manager : listeners)
        if (manager->updating_) manager->hear(fix);
    return true;
}

// Only the shared state is replaced; each manager keeps its own updating_ flag.
void LocationManager::reset() { service() = Service(); }

}  // namespace kit
