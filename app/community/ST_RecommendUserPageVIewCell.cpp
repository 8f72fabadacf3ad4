#include "community/ST_RecommendUserPageVIewCell.h"

#include "core/ui/STImage.h"

ST_RecommendUserPageVIewCell::ST_RecommendUserPageVIewCell() : RecommendUserRow(kReuseIdentifier, kHeight) {
    stamp_images_ = makeItems<STImage>(kit::Size{57, 62});
}

std::shared_ptr<ST_RecommendUserPageVIewCell> ST_RecommendUserPageVIewCell::create() {
    return std::shared_ptr<ST_RecommendUserPageVIewCell>(new ST_RecommendUserPageVIewCell());
}
