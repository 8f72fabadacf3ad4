#pragma once
// What the sample wallpapers' detail pages show, newest first: the first (demo's, 640 x 1136, a
// match) has 6 comments and 5 related icons (one private, so 4 show) and sends its full picture
// with its length; the second (640 x 960) has 2 comments and 2 related icons and sends its picture
// in chunks without a length; the third sends it slowly enough to stop it; the fourth's address is
// no picture; the fifth is under examination. The private wallpaper is an added one, named kPrivateWallpaperName.
namespace service {

class Store;

inline constexpr const char* kPrivateWallpaperName = "Secret Garden";

// Adds the details to a store whose items and icon details are seeded; runs inside the seeding
// transaction.
void seedWallpaperDetails(Store& store);

}  // namespace service
