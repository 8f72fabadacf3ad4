/*
 * Converts between the push mask and its five switch strings, and tests the device's notification
 * types.
 */
#include "account/PushSwitchMask.h"

namespace push_mask {

std::vector<std::string> switchesOf(int mask) {
    std::vector<std::string> switches(kSwitches, "0");
    // Reads from the lowest bit into the last slot. For example, 18 gives "1","0","0","1","0".
    // Bits above the fifth are dropped, so 33 reads as 1.
    for (int i = kSwitches - 1; i >= 0; --i, mask /= 2)
        if (mask % 2 != 0) switches[static_cast<std::size_t>(i)] = "1";
    return switches;
}

int BinaryDataToDecimalData(const std::vector<std::string>& switches) {
    int value = 0;
    for (const std::string& entry : switches) {
        if (entry != "0" && entry != "1") break;
        value = value * 2 + (entry == "1" ? 1 : 0);
    }
    return value;
}

bool alertsAllowed(unsigned types) { return types > 3; }

}  // namespace push_mask
