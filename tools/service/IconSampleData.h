#pragma once
// What the sample icons' detail pages show: descriptions, comments dated minutes, hours and days
// before the service's clock, related wallpapers, a fourth tag, a private icon and one under
// examination. The first icons cover the cases: the newest has 8 comments and 6 related
// wallpapers, the second 3 comments and 2, the third none and four tags, the fifth is under
// examination. The private icon is an added one, named kPrivateIconName.
namespace service {

class Store;

inline constexpr const char* kPrivateIconName = "Secret Notes";

// Adds the details to a store whose items are seeded; runs inside the seeding transaction.
void seedIconDetails(Store& store);

}  // namespace service
