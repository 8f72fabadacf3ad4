#pragma once
// The five push switches as one mask: switch i (0 to 4, in table order) is worth 2^(4 - i), so
// "Like notification" is 16 and "Examination results" 1. The mask is kept as decimal text under
// "PushNortificationSetting" (as last confirmed by the service) and sent as `push_list`.
#include <string>
#include <vector>

namespace push_mask {

inline constexpr int kSwitches = 5;
inline constexpr int kAllOn = 31;
inline constexpr int kAbsent = 10;  // what the switches read before anything was stored
inline constexpr const char* kDefaultsKey = "PushNortificationSetting";

// The five switches of a mask, "1" or "0", the most significant bit first.
std::vector<std::string> switchesOf(int mask);
// Reads the switches back, from index 0: "0" doubles, "1" doubles and adds 1; the first entry that
// is neither ends the reading with the value so far.
int BinaryDataToDecimalData(const std::vector<std::string>& switches);
// Whether the device's enabled remote-notification types allow alerts (more than badge and sound).
bool alertsAllowed(unsigned types);

}  // namespace push_mask
