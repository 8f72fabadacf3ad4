/*
 * Tests LocationManager's process-wide position feed. deliverFix pushes a reading to the managers
 * that are updating, authorization is set statically, and LocationManager::reset clears that
 * shared state before and after each test. A manager passes readings to its delegate only between
 * startUpdatingLocation and stopUpdatingLocation, and only when a reading lies beyond its distance
 * filter.
 */
#include <gtest/gtest.h>

#include "services/LocationManager.h"

namespace {

using kit::Location;
using kit::LocationManager;

class Listener final : public kit::Object, public kit::LocationManagerDelegate {
public:
    std::vector<Location> fixes;
    // Keeps only the error codes, in the order they arrive.
    std::vector<long> errors;
    void locationManagerDidUpdateToLocation(LocationManager&, const Location& location,
                                            const std::optional<Location>&) override {
        fixes.push_back(location);
    }
    void locationManagerDidFailWithError(LocationManager&, const kit::Error& error) override {
        errors.push_back(error.code);
    }
};

class LocationService : public testing::Test {
protected:
    void SetUp() override {
        LocationManager::reset();
        manager->setDelegate(listener);
    }
    void TearDown() override { LocationManager::reset(); }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<LocationManager> manager = LocationManager::create();
};

TEST_F(LocationService, SendsFixesOnlyWhileUpdatingAndOnlyPastTheDistanceFilter) {
    const Location tokyo{35.6812, 139.7671, 65};
    // A valid reading is accepted even when no manager is updating; it just reaches no one.
    EXPECT_TRUE(LocationManager::deliverFix(tokyo));
    EXPECT_TRUE(listener->fixes.empty());  // not updating yet

    manager->setDistanceFilter(1000);
    manager->startUpdatingLocation();
    EXPECT_EQ(LocationManager::authorizationStatus(), kit::LocationAuthorizationStatus::Authorized);
    const Location near{35.6852, 139.7671, 10};  // about 445 m north
    const Location far{35.6952, 139.7671, 10};   // about 1.56 km north
    for (const Location& fix : {tokyo, near, far}) LocationManager::deliverFix(fix);
    // With a 1000 m filter, near lies within 1000 m of tokyo and is dropped, while far lies beyond
    // it and is sent; location() then holds far.
    EXPECT_EQ(listener->fixes, (std::vector<Location>{tokyo, far}));
    EXPECT_EQ(manager->location(), far);

    manager->stopUpdatingLocation();
    LocationManager::deliverFix(tokyo);
    // After stopUpdatingLocation, the same reading adds nothing, so the count stays at 2.
    EXPECT_EQ(listener->fixes.size(), 2u);
}

TEST_F(LocationService, ADeniedServiceFailsAtOnceAndPlacesOffTheEarthAreRefused) {
    LocationManager::setAuthorizationStatus(kit::LocationAuthorizationStatus::Denied);
    manager->startUpdatingLocation();
    // A denied service reports kLocationErrorDenied inside startUpdatingLocation, and updating
    // does not begin.
    EXPECT_EQ(listener->errors, std::vector<long>{kit::kLocationErrorDenied});
    EXPECT_FALSE(manager->isUpdating());
    LocationManager::setAuthorizationStatus(kit::LocationAuthorizationStatus::Authorized);
    manager->startUpdatingLocation();
    // A latitude past 90, a longitude past 180 and a NaN latitude are each refused.
    for (const Location& bad : {Location{91, 0, 5}, Location{0, 181, 5}, Location{std::nan(""), 0, 5}})
        EXPECT_FALSE(LocationManager::deliverFix(bad));
    EXPECT_TRUE(listener->fixes.empty());
    // One degree of longitude on the equator comes to about 111195 m, which matches an earth
    // radius of about 6371 km.
    EXPECT_NEAR(kit::distanceBetween({0, 0, 0}, {0, 1, 0}), 111195, 1);
}

TEST_F(LocationService, AManagerGoneOrWithoutDelegateIsNoTrouble) {
    manager->startUpdatingLocation();
    // The manager is dropped while still updating; delivering a reading afterwards must still
    // work.
    manager.reset();
    EXPECT_TRUE(LocationManager::deliverFix({1, 1, 5}));
    auto silent = LocationManager::create();
    silent->startUpdatingLocation();
    EXPECT_TRUE(LocationManager::deliverFix({2, 2, 5}));
    // A manager with no delegate still keeps the latest reading.
    EXPECT_EQ(silent->location(), (Location{2, 2, 5}));
}

}  // namespace
