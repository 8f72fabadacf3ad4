#include "WallpaperSampleData.h"

#include <array>
#include <cstdint>
#include <string>

#include "DetailSampleData.h"
#include "Pictures.h"
#include "Store.h"
#include "foundation/Date.h"

namespace service {
namespace {

constexpr std::array<SampleComment, 6> kComments{{
    {3, "Exactly what my lock screen needed.", 2 * kMinute},
    {2, "The colours are so calm.", 40 * kMinute},
    {1, "Thank you!", 2 * kHour},
    {5, "Saved it twice by mistake.", 6 * kHour},
    {4, "Is there a darker version?", 30 * kHour},
    {6, "Nice.", 4 * kDay},
}};

}  // namespace

void seedWallpaperDetails(Store& store) {
    const auto wallpapers = idsOf(store, "wp");
    const auto icons = idsOf(store, "icon");
    if (wallpapers.size() < 5 || icons.size() < 5) return;
    const double now = kit::Date::now().timeIntervalSince1970();

    addItemDetails(store, wallpapers, "A wallpaper for your lock and home screens.");

    // Comments: 6 on the newest wallpaper, 2 on the second.
    addComments(store, wallpapers[0], kComments, now);
    addComments(store, wallpapers[1], std::span(kComments).first(2), now);

    // Related icons: 5 for the newest wallpaper, 2 for the second.
    addRelatedItems(store, wallpapers[0], icons, 0, 5);
    addRelatedItems(store, wallpapers[1], icons, 2, 2);

    // The full pictures' deliveries: the first's as it is, the second's chunked, then a slow one
    // and an address that is no picture, under names of their own.
    const auto fullImage = [&](std::size_t i) {
        return store.queryRow("SELECT full_image FROM items WHERE id = ?", {wallpapers[i]})["full_image"].stringValue();
    };
    setPictureDelivery(store, fullImage(1), PictureDelivery::Chunked);
    addGeneratedPicture(store, "wp_slow_full.jpg", 640, 960, 0x3B7DD8FF);
    setPictureDelivery(store, "wp_slow_full.jpg", PictureDelivery::Slow);
    store.execute("UPDATE items SET full_image = 'wp_slow_full.jpg' WHERE id = ?", {wallpapers[2]});
    const std::string notAPicture = "This is no picture.";
    addRawPicture(store, "wp_broken_full.jpg", kit::Data(notAPicture.begin(), notAPicture.end()));
    store.execute("UPDATE items SET full_image = 'wp_broken_full.jpg' WHERE id = ?", {wallpapers[3]});

    addPrivateCopy(store, wallpapers[1], kPrivateWallpaperName);  // the fifth is under examination, above
}

}  // namespace service
