#pragma once
// The device's IPv4 network interfaces, in the order the system lists them: name, address in
// dotted decimal, whether the interface is up and whether it is the loopback. Tests put a list
// of their own in place of the system's.
#include <optional>
#include <string>
#include <vector>

namespace kit {

struct NetworkInterface {
    std::string name;
    std::string address;
    bool up = false;
    bool loopback = false;
};

std::vector<NetworkInterface> ipv4Interfaces();
// For tests: the list ipv4Interfaces() gives from now on; nothing gives the system's again.
void setIPv4InterfacesForTesting(std::optional<std::vector<NetworkInterface>> interfaces);

}  // namespace kit
