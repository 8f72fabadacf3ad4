/*
 * Wallpapers page: wallpaper titles, "wps" attention items, and items that read "user_id".
 */
#include "core/TVLTopWPData.h"

#include "core/UVWallpaper.h"

TVLTopWPData::TVLTopWPData()
    : TVLTopPageData({"New wallpapers", "Popular wallpapers", "wps", &itemsOf<UVWallpaper, true>}) {
    clearAllData();
}
