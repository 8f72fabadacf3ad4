#include "IconSampleData.h"

#include <cstdint>
#include <vector>

#include "DetailSampleData.h"
#include "Store.h"
#include "foundation/Date.h"

namespace service {

void seedIconDetails(Store& store) {
    const auto icons = idsOf(store, "icon");
    const auto wallpapers = idsOf(store, "wp");
    if (icons.size() < 5 || wallpapers.size() < 6) return;
    const double now = kit::Date::now().timeIntervalSince1970();

    addItemDetails(store, icons, "A simple icon for your home screen. Tap \"Set up link\" to use it.");

    // Comments: 8 on the newest icon, 3 on the second, none elsewhere.
    addSampleComments(store, icons[0], 0, kSampleComments.size(), now);
    addSampleComments(store, icons[1], 1, 3, now);

    // Related wallpapers: 6 for the newest icon, 2 for the second.
    addRelatedItems(store, icons[0], wallpapers, 0, 6);
    addRelatedItems(store, icons[1], wallpapers, 2, 2);

    setFourTags(store, icons[2]);
    addPrivateCopy(store, icons[0], kPrivateIconName);  // the fifth is under examination, above
}

}  // namespace service
