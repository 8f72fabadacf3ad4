/*
 * Creates the wallpaper ranking row: the wallpaper row layout plus a numbered badge on each slot.
 */
#include "home/TopWallPaperRankingCell.h"

#include "home/WallPaperButtonView.h"

std::shared_ptr<TopWallPaperRankingCell> TopWallPaperRankingCell::create(std::string reuseIdentifier) {
    // On the 68-wide slots this centres each badge at x = 34 - 5 = 29, y = 35.
    static constexpr Badge kBadge{"wp_frame_", -5, 35};
    std::shared_ptr<TopWallPaperRankingCell> cell(new TopWallPaperRankingCell(std::move(reuseIdentifier)));
    cell->setUp({"icon_list_back.png", 132, 760, {8, 13, 68, 110}, 75, "wp_top_list_allow.png", &kBadge, true});
    return cell;
}
