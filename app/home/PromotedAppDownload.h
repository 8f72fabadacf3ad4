#pragma once
// The steps of a promoted app's download shared by the screens that offer one: the confirmation
// ("Move to AppStore" / "Is it ok?", "No" at index 0, "Yes" at 1) and the tracking link of a
// logged-in user (the campaign id percent-encoded). The link opens through openStoreAddress
// (core/StoreAddress.h).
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
