#pragma once
// The steps of a promoted app's download shared by the screens that offer one: the confirmation
// ("Move to AppStore" / "Is it ok?", "No" at index 0, "Yes" at 1), the tracking link of a logged-in
// user (the campaign id percent-encoded) and the hand-off of an address to the system: a store
// link, whichever screen offers it, opens only when it is a store address.
#include <cstdint>
#include <memory>
#include <string>

namespace kit {
class AlertView;
class AlertViewDelegate;
}  // namespace kit

constexpr int kStoreConfirmationYes = 1;

std::shared_ptr<kit::AlertView> showStoreConfirmation(std::weak_ptr<kit::AlertViewDelegate> delegate, int tag = 0);

// "<link>&suid=<user id>&sad=<campaign id>".
std::string trackingLink(const std::string& link, std::int64_t userID, const std::string& campaignID);

// Opens the address with the system; false when it is not a URL.
bool openAddress(const std::string& address);
// Opens a store link with the system when it is a store address (see StoreAddress.h); false for
// any other, which opens nothing.
bool openStoreAddress(const std::string& address);
