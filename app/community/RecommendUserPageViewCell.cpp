/*
 * Builds the icon row of the recommended users: the shared user line, then five 57 x 57 icons at y
 * 52 and x 10, 73, 136, 199 and 262, since each step is 57 plus the gap of 6.
 */
#include "community/RecommendUserPageViewCell.h"

#include "core/ui/IconImage.h"

RecommendUserPageViewCell::RecommendUserPageViewCell() : RecommendUserRow(kReuseIdentifier, kHeight) {}

std::shared_ptr<RecommendUserPageViewCell> RecommendUserPageViewCell::create() {
    auto cell = std::shared_ptr<RecommendUserPageViewCell>(new RecommendUserPageViewCell());
    cell->addUserLine();
    cell->IconImages_ = cell->makeItems<IconImage>(kit::Size{57, 57});
    return cell;
}
