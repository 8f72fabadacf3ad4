/*
 * Stamps page: stamp titles, "sts" attention items, and items that read "user_id".
 */
#include "core/TVLTopSTData.h"

#include "core/UVStamp.h"

TVLTopSTData::TVLTopSTData()
    : TVLTopPageData({"New Stamp", "Popular Stamp", "sts", &itemsOf<UVStamp, true>}) {
    clearAllData();
}
