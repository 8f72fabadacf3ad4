/*
 * Creates the ten-icon row by handing its strip layout to TopItemRowCell::setUp, with no rank
 * badge.
 */
#include "home/TopIconDetailCell.h"

#include "home/IconButtonView.h"

std::shared_ptr<TopIconDetailCell> TopIconDetailCell::create(std::string reuseIdentifier) {
    std::shared_ptr<TopIconDetailCell> cell(new TopIconDetailCell(std::move(reuseIdentifier)));
    cell->setUp({"icon_list_back.png", 94, 690, {15, 13, 57, 72}, 68, "top_list_allow.png", nullptr, true});
    return cell;
}
