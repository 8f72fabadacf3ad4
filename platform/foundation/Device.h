#pragma once
// Facts about the device the application runs on; every one can be set by tests and the shell.
#include <atomic>
#include <string>
#include <vector>

#include "foundation/Geometry.h"

namespace kit {


class Device {
public:
    static Device& current();
    void reset();  // back to the defaults below; the network back to WiFi

    std::string machine = "iPhone5,2";            // the "hw.machine" value
    std::string systemName = "iPhone OS";
    std::string systemVersion = "6.1.4";
    std::vector<std::string> preferredLanguages{"en"};
    std::string localeCountry = "US";             // may be empty: a locale without a country
    std::string localeLanguage = "en";
    std::string timeZone = "UTC";                 // an IANA name
    Size screenSize{320, 568};
    bool multitaskingSupported = true;

    double systemMajorVersion() const;  // 6.1 for "6.1.4", 7 for "7", 0 for junk
};

enum class NetworkStatus { NotReachable, ReachableViaWiFi, ReachableViaWWAN };

// Reachability of the network. Changing the status posts "kNetworkReachabilityChangedNotification".
class Reachability {
public:
    static Reachability& shared();
    NetworkStatus currentReachabilityStatus() const { return status_; }
    bool isReachable() const { return status_ != NetworkStatus::NotReachable; }
    void setStatus(NetworkStatus status);  // posts only when the status changes
    void reset() { status_ = NetworkStatus::ReachableViaWiFi; }  // without posting

private:
    std::atomic<NetworkStatus> status_{NetworkStatus::ReachableViaWiFi};  // read by synchronous requests on workers
};

inline constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

}  // namespace kit
