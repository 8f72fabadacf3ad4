#pragma once
// The recommended user who posts wallpapers: up to five of the newest in `WPImages`.
#include <memory>
#include <vector>

#include "community/RecommendUserRow.h"

class WPImage;

class WP_RecommendUserPageViewCell final : public RecommendUserRow {
public:
    static constexpr const char* kReuseIdentifier = "WP_LikeListCell";
    static constexpr double kHeight = 146;

    static std::shared_ptr<WP_RecommendUserPageViewCell> create();
    const std::vector<std::shared_ptr<WPImage>>& WPImages() const { return WPImages_; }

private:
    WP_RecommendUserPageViewCell();
    std::vector<std::shared_ptr<WPImage>> WPImages_;
};
