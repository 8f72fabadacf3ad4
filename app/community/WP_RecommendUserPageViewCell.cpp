/*
 * Builds the recommended-user row for wallpapers: the user line is added first, then the row's 57
 * x 86 wallpaper images are made and kept in `WPImages_`.
 */
#include "community/WP_RecommendUserPageViewCell.h"

#include "core/ui/WPImage.h"

WP_RecommendUserPageViewCell::WP_RecommendUserPageViewCell() : RecommendUserRow(kReuseIdentifier, kHeight) {}

std::shared_ptr<WP_RecommendUserPageViewCell> WP_RecommendUserPageViewCell::create() {
    auto cell = std::shared_ptr<WP_RecommendUserPageViewCell>(new WP_RecommendUserPageViewCell());
    cell->addUserLine();
    cell->WPImages_ = cell->makeItems<WPImage>(kit::Size{57, 86});
    return cell;
}
