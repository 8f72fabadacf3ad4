#include "community/RecommendUserPageViewCell.h"

#include "core/ui/IconImage.h"

RecommendUserPageViewCell::RecommendUserPageViewCell() : RecommendUserRow(kReuseIdentifier, kHeight) {
    IconImages_ = makeItems<IconImage>(kit::Size{57, 57});
}

std::shared_ptr<RecommendUserPageViewCell> RecommendUserPageViewCell::create() {
    return std::shared_ptr<RecommendUserPageViewCell>(new RecommendUserPageViewCell());
}
