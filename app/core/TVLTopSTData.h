#pragma once
// The stamps page of the home screen, from one "/st_top/contents" reply (see TVLTopPageData); the items
// of its attention menus also carry their poster's "user_id".
#include "core/TVLTopPageData.h"

class TVLTopSTData final : public TVLTopPageData {
public:
    TVLTopSTData();

    const std::shared_ptr<UVTopMenu>& freshStampData() const { return fresh_; }      // "New Stamp"
    const std::shared_ptr<UVTopMenu>& popularStampData() const { return popular_; }  // "Popular Stamp"
};
