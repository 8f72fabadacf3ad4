/*
 * Keeps a guest's remaining allowance for each item kind as decimal text in the keychain, one
 * entry per kind under the shared keychain service. Reads parse that text back into an integer,
 * and writes remove the old entry before writing the new one.
 */
#include "core/GuestAllowance.h"

#include "core/CounterStep.h"
#include "core/KeychainItems.h"
#include "foundation/Keychain.h"
#include "foundation/Value.h"

namespace {

const char* identifier(GuestItem item) {
    switch (item) {
    case GuestItem::Icon: return "jp.vornainc.app.keychain.tavelin.iconcount";
    case GuestItem::Wallpaper: return "jp.vornainc.app.keychain.tavelin.wpcount";
    case GuestItem::Stamp: return "jp.vornainc.app.keychain.tavelin.stcount";
    }
    return "";
}

}  // namespace

std::string guestAllowanceText(GuestItem item) { return kit::Keychain::shared().read(kKeychainService, identifier(item)); }

std::int64_t guestAllowance(GuestItem item) { return kit::Value(guestAllowanceText(item)).integerValue(); }

void setGuestAllowance(GuestItem item, std::int64_t count) {
    // Removes any existing entry first, so the write always starts from no entry.
    kit::Keychain::shared().remove(kKeychainService, identifier(item));
    kit::Keychain::shared().write(kKeychainService, identifier(item), std::to_string(count));
}

// A reply that is not an exact integer counts as 0, and a negative one is raised to 0. For
// example, -3 gives 0 and 5 gives 5.
std::int64_t guestAllowanceSeed(const kit::Value& replied) { return std::max<std::int64_t>(0, replied.exactInteger().value_or(0)); }

// From 0 the step would go negative and has no result, so 0 is stored again. For example, 3
// becomes 2 and 0 stays 0.
void decrementGuestAllowance(GuestItem item) { setGuestAllowance(item, steppedCount(guestAllowance(item), -1).value_or(0)); }

// These are the reply's member names that carry each kind's starting allowance.
const char* guestAllowanceReplyKey(GuestItem item) {
    switch (item) {
    case GuestItem::Icon: return "trial_icon_count";
    case GuestItem::Wallpaper: return "trial_wp_count";
    case GuestItem::Stamp: return "trial_st_count";
    }
    return "";
}
