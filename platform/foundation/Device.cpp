/*
 * Holds one process-wide Device and one Reachability; reset restores both, and a change of
 * reachability is announced through the default notification center.
 */
#include "foundation/Device.h"

#include <algorithm>
#include <charconv>

#include "foundation/NotificationCenter.h"

namespace kit {

Device& Device::current() {
    static Device device;
    return device;
}

void Device::reset() {
    *this = Device();
    Reachability::shared().reset();
}

double Device::systemMajorVersion() const {
    const std::string& v = systemVersion;
    if (v.empty() || v.front() < '0' || v.front() > '9') return 0;
    // Major and minor only: "6.1.4" reads as "6.1".
    std::size_t end = v.size();
    // end is the second dot when there is one: "6.1.4" is read up to "6.1", while "7" is read
    // whole.
    if (auto dot = v.find('.'); dot != std::string::npos) end = std::min(v.find('.', dot + 1), end);
    double version = 0;
    std::from_chars(v.data(), v.data() + end, version, std::chars_format::fixed);
    return version;
}

Reachability& Reachability::shared() {
    static Reachability reachability;
    return reachability;
}

void Reachability::setStatus(NetworkStatus status) {
    if (status == status_) return;
    status_ = status;
    NotificationCenter::defaultCenter().post(kReachabilityChangedNotification);
}

}  // namespace kit
