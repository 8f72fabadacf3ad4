/*
 * Creates the wallpaper row; with step 75, slot 9 starts at x = 8 + 675 = 683 and ends at 751,
 * inside the 760-wide strip.
 */
#include "home/TopWallPaperDetailCell.h"

#include "home/WallPaperButtonView.h"

std::shared_ptr<TopWallPaperDetailCell> TopWallPaperDetailCell::create(std::string reuseIdentifier) {
    std::shared_ptr<TopWallPaperDetailCell> cell(new TopWallPaperDetailCell(std::move(reuseIdentifier)));
    cell->setUp({"icon_list_back.png", 132, 760, {8, 13, 68, 110}, 75, "wp_top_list_allow.png", nullptr, true});
    return cell;
}
