/*
 * Creates the stamp ranking row: the stamp row layout plus a numbered badge on each slot.
 */
#include "home/TopStampRankingCell.h"

#include "home/StampButtonView.h"

std::shared_ptr<TopStampRankingCell> TopStampRankingCell::create(std::string reuseIdentifier) {
    // On the 80-wide slots this centres each badge at x = 40 - 10 = 30, y = 22.
    static constexpr Badge kBadge{"frame_", -10, 22};
    std::shared_ptr<TopStampRankingCell> cell(new TopStampRankingCell(std::move(reuseIdentifier)));
    cell->setUp({"icon_list_back.png", 115, 870, {15, 13, 80, 95}, 85, "st_top_list_allow.png", &kBadge, true});
    return cell;
}
