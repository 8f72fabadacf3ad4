#pragma once
// The wallpaper ranking row of the home screen: a TopWallPaperDetailCell whose slots carry the rank
// badges "wp_frame_1.png" to "wp_frame_10.png", centred at (slot width / 2 - 5, 35).
#include <memory>
#include <string>

#include "home/TopItemRowCell.h"

class TopWallPaperRankingCell final : public TopItemRowCell<WallPaperButtonView> {
public:
    static std::shared_ptr<TopWallPaperRankingCell> create(std::string reuseIdentifier);

private:
    using TopItemRowCell<WallPaperButtonView>::TopItemRowCell;
};
