#pragma once
// The stamp ranking row of the home screen: a TopStampDetailCell whose slots carry the rank badges
// "frame_1.png" to "frame_10.png", centred at (slot width / 2 - 10, 22).
#include <memory>
#include <string>

#include "home/TopItemRowCell.h"

class TopStampRankingCell final : public TopItemRowCell<StampButtonView> {
public:
    static std::shared_ptr<TopStampRankingCell> create(std::string reuseIdentifier);

private:
    using TopItemRowCell<StampButtonView>::TopItemRowCell;
};
