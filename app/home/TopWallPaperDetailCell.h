#pragma once
// A row of ten wallpapers of the home screen (new wallpapers, an attention menu; see TopItemRowCell):
// the strip "icon_list_back.png" 132 high, 760 wide, slot i at (8 + 75·i, 13, 68, 110), the arrow
// "wp_top_list_allow.png".
#include <memory>
#include <string>

#include "home/TopItemRowCell.h"

class TopWallPaperDetailCell final : public TopItemRowCell<WallPaperButtonView> {
public:
    static std::shared_ptr<TopWallPaperDetailCell> create(std::string reuseIdentifier);

private:
    using TopItemRowCell<WallPaperButtonView>::TopItemRowCell;
};
