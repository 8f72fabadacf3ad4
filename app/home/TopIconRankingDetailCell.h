#pragma once
// The icon ranking row of the home screen: a TopIconDetailCell whose slots carry the rank badges
// "frame_1.png" to "frame_10.png", centred at (slot width / 2 - 1, 22).
#include <memory>
#include <string>

#include "home/TopItemRowCell.h"

class TopIconRankingDetailCell final : public TopItemRowCell<IconButtonView> {
public:
    static std::shared_ptr<TopIconRankingDetailCell> create(std::string reuseIdentifier);

private:
    using TopItemRowCell<IconButtonView>::TopItemRowCell;
};
