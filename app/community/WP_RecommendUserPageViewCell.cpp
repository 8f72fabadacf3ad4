#include "community/WP_RecommendUserPageViewCell.h"

#include "core/ui/WPImage.h"

WP_RecommendUserPageViewCell::WP_RecommendUserPageViewCell() : RecommendUserRow(kReuseIdentifier, kHeight) {
    WPImages_ = makeItems<WPImage>(kit::Size{57, 86});
}

std::shared_ptr<WP_RecommendUserPageViewCell> WP_RecommendUserPageViewCell::create() {
    return std::shared_ptr<WP_RecommendUserPageViewCell>(new WP_RecommendUserPageViewCell());
}
