/*
 * Builds the stamp row of the recommended users: the user line, then five 57 x 62 stamps at y 52.
 * They end at 114, inside the row height of 124.
 */
#include "community/ST_RecommendUserPageVIewCell.h"

#include "core/ui/STImage.h"

ST_RecommendUserPageVIewCell::ST_RecommendUserPageVIewCell() : RecommendUserRow(kReuseIdentifier, kHeight) {}

std::shared_ptr<ST_RecommendUserPageVIewCell> ST_RecommendUserPageVIewCell::create() {
    auto cell = std::shared_ptr<ST_RecommendUserPageVIewCell>(new ST_RecommendUserPageVIewCell());
    cell->addUserLine();
    cell->stamp_images_ = cell->makeItems<STImage>(kit::Size{57, 62});
    return cell;
}
