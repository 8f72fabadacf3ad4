#pragma once
// The device's location service. A manager (made with create(), delegate weak) sends the fixes it
// hears while updating: the first one, then each one at least `distanceFilter` metres from the
// last it sent (a filter of 0 or less sends every fix). The device's fixes come from the driver or
// the shell (deliverFix), in the order given, to every manager updating then. Without
// authorization (Denied or Restricted) starting to update fails at once with
// kLocationErrorDenied; NotDetermined is granted on the first start. desiredAccuracy is kept for
// the caller's sake. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Value.h"

namespace kit {

struct Location {
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 0;  // metres; a negative one is a fix of no use
    bool operator==(const Location&) const = default;
};

// Metres between two fixes on the earth's mean sphere.
double distanceBetween(const Location& a, const Location& b);

enum class LocationAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };
inline constexpr const char* kLocationErrorDomain = "kCLErrorDomain";
inline constexpr long kLocationErrorDenied = 1;

inline constexpr double kLocationAccuracyBest = -1;
inline constexpr double kLocationAccuracyKilometer = 1000;
inline constexpr double kDistanceFilterNone = -1;

class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void locationManagerDidUpdateToLocation(LocationManager& /*manager*/, const Location& /*location*/,
                                                    const std::optional<Location>& /*previous*/) {}
    virtual void locationManagerDidFailWithError(LocationManager& /*manager*/, const Error& /*error*/) {}
};

class LocationManager : public Object {
public:
    static std::shared_ptr<LocationManager> create();
    ~LocationManager() override;

    std::shared_ptr<LocationManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double accuracy) { desiredAccuracy_ = accuracy; }
    double distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(double metres) { distanceFilter_ = metres; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return updating_; }
    const std::optional<Location>& location() const { return lastSent_; }  // the last fix sent

    static LocationAuthorizationStatus authorizationStatus();
    static void setAuthorizationStatus(LocationAuthorizationStatus status);
    // The device has a new fix; false when it is not a place on the earth.
    static bool deliverFix(const Location& fix);
    static void reset();  // NotDetermined, and no manager updating

    LocationManager() = default;

private:
    void hear(const Location& fix);

    std::weak_ptr<LocationManagerDelegate> delegate_;
    double desiredAccuracy_ = kLocationAccuracyBest;
    double distanceFilter_ = kDistanceFilterNone;
    bool updating_ = false;
    std::optional<Location> lastSent_;
};

}  // namespace kit
