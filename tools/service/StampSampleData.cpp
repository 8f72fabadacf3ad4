#include "StampSampleData.h"

#include <cstdint>
#include <vector>

#include "DetailSampleData.h"
#include "Store.h"
#include "foundation/Date.h"

namespace service {

void seedStampDetails(Store& store) {
    const auto stamps = idsOf(store, "st");
    if (stamps.size() < 8) return;
    const double now = kit::Date::now().timeIntervalSince1970();

    addItemDetails(store, stamps, "A stamp for your messages. Tap \"Use\" to send it.");

    // Comments: 8 on the newest stamp, 5 on the second, none elsewhere.
    addSampleComments(store, stamps[0], 0, kSampleComments.size(), now);
    addSampleComments(store, stamps[1], 0, 5, now);

    // Six related stamps for the newest: the third to the eighth.
    addRelatedItems(store, stamps[0], stamps, 2, 6);

    setFourTags(store, stamps[2]);
    addPrivateCopy(store, stamps[0], kPrivateStampName);  // the fifth is under examination, above
}

}  // namespace service
