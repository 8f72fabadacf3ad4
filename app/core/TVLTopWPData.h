#pragma once
// The wallpapers page of the home screen, from one "/wp_top/contents" reply (see TVLTopPageData);
// the items of its attention menus also carry their poster's "user_id".
#include "core/TVLTopPageData.h"

class TVLTopWPData final : public TVLTopPageData {
public:
    TVLTopWPData();

    const std::shared_ptr<UVTopMenu>& freshWallpaperData() const { return fresh_; }      // "New wallpapers"
    const std::shared_ptr<UVTopMenu>& popularWallpaperData() const { return popular_; }  // "Popular wallpapers"
};
