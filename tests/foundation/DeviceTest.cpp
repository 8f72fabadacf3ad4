/*
 * Checks the shared Device settings and the shared Reachability that depends on them. One test
 * changes many device fields and expects reset to restore the defaults on the same object. Another
 * maps version strings to a major-and-minor number. The Reachability fixture registers an observer
 * that records the status at each change notification, so tests can see which status changes post
 * and that a device reset brings back Wi-Fi without posting.
 */
#include "foundation/Device.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "support/SandboxFixture.h"

namespace {

using kit::Device;
using kit::NetworkStatus;
using kit::Reachability;

using DeviceTest = support::SandboxTest;

TEST_F(DeviceTest, ResetRestoresEveryDefault) {
    Device& device = Device::current();
    device.machine = "iPad3,1";
    device.systemVersion = "7.0";
    device.preferredLanguages = {"ja", "en"};
    device.localeCountry = "";
    device.timeZone = "Asia/Tokyo";
    device.screenSize = {768, 1024};
    device.multitaskingSupported = false;

    device.reset();
    EXPECT_EQ(device.machine, "iPhone5,2");
    EXPECT_EQ(device.systemName, "iPhone OS");
    EXPECT_EQ(device.systemVersion, "6.1.4");
    EXPECT_EQ(device.preferredLanguages, std::vector<std::string>{"en"});
    EXPECT_EQ(device.localeCountry, "US");
    EXPECT_EQ(device.localeLanguage, "en");
    EXPECT_EQ(device.timeZone, "UTC");
    EXPECT_EQ(device.screenSize, (kit::Size{320, 568}));
    EXPECT_TRUE(device.multitaskingSupported);
    // reset restores the settings in place, so references to the device taken before it stay
    // valid.
    EXPECT_EQ(&Device::current(), &device);
}

TEST_F(DeviceTest, SystemMajorVersionKeepsMajorAndMinor) {
    // Only the leading major and minor numbers count. "10.3.1" gives 10.3, and a trailing dot or
    // text after the digits is ignored. A string that does not start with a digit gives 0.
    const std::pair<const char*, double> table[] = {
        {"6.1.4", 6.1}, {"6.1", 6.1}, {"7", 7},     {"7.0.2", 7}, {"10.3.1", 10.3},
        {"8.", 8},      {"junk", 0},  {"", 0},      {".5", 0},    {"-1", 0},
        {"5.1beta", 5.1},
    };
    for (const auto& [version, expected] : table) {
        Device::current().systemVersion = version;
        EXPECT_DOUBLE_EQ(Device::current().systemMajorVersion(), expected) << '"' << version << '"';
    }
}

class Listener : public kit::Object {
public:
    std::vector<NetworkStatus> heard;
};

class ReachabilityTest : public support::SandboxTest {
protected:
    void SetUp() override {
        support::SandboxTest::SetUp();
        // The listener is built by its member initialiser before SetUp runs, so it exists when
        // registered. The callback asks Reachability for the status at notification time instead
        // of reading it from the notification.
        kit::NotificationCenter::defaultCenter().addObserver(
            kit::WeakObject(listener), kit::kReachabilityChangedNotification,
            [this](const kit::Notification&) {
                listener->heard.push_back(Reachability::shared().currentReachabilityStatus());
            });
    }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(ReachabilityTest, PostsOnlyWhenTheStatusChanges) {
    Reachability& reachability = Reachability::shared();
    EXPECT_EQ(reachability.currentReachabilityStatus(), NetworkStatus::ReachableViaWiFi);

    // Setting the status already held posts nothing, here WiFi at first and NotReachable the
    // second time, so only two entries are heard.
    reachability.setStatus(NetworkStatus::ReachableViaWiFi);
    reachability.setStatus(NetworkStatus::NotReachable);
    reachability.setStatus(NetworkStatus::NotReachable);
    EXPECT_FALSE(reachability.isReachable());
    reachability.setStatus(NetworkStatus::ReachableViaWWAN);
    EXPECT_TRUE(reachability.isReachable());

    EXPECT_EQ(listener->heard, (std::vector{NetworkStatus::NotReachable, NetworkStatus::ReachableViaWWAN}));
}

TEST_F(ReachabilityTest, DeviceResetBringsWiFiBackQuietly) {
    Reachability::shared().setStatus(NetworkStatus::NotReachable);
    // Cleared so that only notifications caused by the reset itself could show.
    listener->heard.clear();
    Device::current().reset();
    EXPECT_EQ(Reachability::shared().currentReachabilityStatus(), NetworkStatus::ReachableViaWiFi);
    EXPECT_TRUE(listener->heard.empty());
}

}  // namespace
