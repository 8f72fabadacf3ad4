/*
 * Creates the stamp row, with no badges; slot 9 starts at x = 780 and ends at 860, inside the
 * 870-wide strip.
 */
#include "home/TopStampDetailCell.h"

#include "home/StampButtonView.h"

std::shared_ptr<TopStampDetailCell> TopStampDetailCell::create(std::string reuseIdentifier) {
    std::shared_ptr<TopStampDetailCell> cell(new TopStampDetailCell(std::move(reuseIdentifier)));
    cell->setUp({"icon_list_back.png", 115, 870, {15, 13, 80, 95}, 85, "st_top_list_allow.png", nullptr, true});
    return cell;
}
