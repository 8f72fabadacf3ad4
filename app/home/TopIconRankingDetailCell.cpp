/*
 * Creates the icon ranking row with the same layout as TopIconDetailCell, plus a rank badge passed
 * to TopItemRowCell::setUp.
 */
#include "home/TopIconRankingDetailCell.h"

#include "home/IconButtonView.h"

std::shared_ptr<TopIconRankingDetailCell> TopIconRankingDetailCell::create(std::string reuseIdentifier) {
    // Static storage keeps the badge's address valid after create returns, for as long as setUp's
    // pointer is in use.
    static constexpr Badge kBadge{"frame_", -1, 22};
    std::shared_ptr<TopIconRankingDetailCell> cell(new TopIconRankingDetailCell(std::move(reuseIdentifier)));
    cell->setUp({"icon_list_back.png", 94, 690, {15, 13, 57, 72}, 68, "top_list_allow.png", &kBadge, true});
    return cell;
}
