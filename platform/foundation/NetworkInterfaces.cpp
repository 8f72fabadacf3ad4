/*
 * Lists IPv4 interfaces from a test override kept in a process-wide optional, or else from
 * getifaddrs. The override and its mutex are function-local statics created on first use.
 * ipv4Interfaces copies the override under the lock and releases the lock before any system query.
 */
#include "foundation/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <mutex>

namespace kit {
namespace {

std::mutex& testListMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::vector<NetworkInterface>>& testList() {
    static std::optional<std::vector<NetworkInterface>> list;
    return list;
}

std::vector<NetworkInterface> systemInterfaces() {
    std::vector<NetworkInterface> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs lists one entry per address, so an interface holding two IPv4 addresses
        // appears twice.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (!inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) continue;
        found.push_back({entry->ifa_name ? entry->ifa_name : "", text, (entry->ifa_flags & IFF_UP) != 0,
                         (entry->ifa_flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

std::vector<NetworkInterface> ipv4Interfaces() {
    {
        std::lock_guard lock(testListMutex());
        if (testList()) return *testList();
    }
    return systemInterfaces();
}

// Passing std::nullopt clears the override, and ipv4Interfaces() then queries the system again.
void setIPv4InterfacesForTesting(std::optional<std::vector<NetworkInterface>> interfaces) {
    std::lock_guard lock(testListMutex());
    testList() = std::move(interfaces);
}

}  // namespace kit
