#pragma once
// The guest download allowance: three keychain items holding the downloads a guest has left, as
// decimal text. An empty item has never been seeded.
#include <cstdint>
#include <string>

#include "foundation/Value.h"

enum class GuestItem { Icon, Wallpaper, Stamp };

std::string guestAllowanceText(GuestItem item);  // "" when never seeded
std::int64_t guestAllowance(GuestItem item);
void setGuestAllowance(GuestItem item, std::int64_t count);  // deletes the item, then writes the decimal count
void decrementGuestAllowance(GuestItem item);  // one less, down to 0

// The reply key that seeds the item: "trial_icon_count", "trial_wp_count", "trial_st_count".
const char* guestAllowanceReplyKey(GuestItem item);
// What a reply's count seeds: the count read exactly, 0 when it is none or below 0.
std::int64_t guestAllowanceSeed(const kit::Value& replied);
