#pragma once
// The recommended user who posts stamps, and any user of no known kind: up to five of the newest
// stamps in `stamp_images`, side by side under the user's line.
#include <memory>
#include <vector>

#include "community/RecommendUserRow.h"

class STImage;

class ST_RecommendUserPageVIewCell final : public RecommendUserRow {
public:
    static constexpr const char* kReuseIdentifier = "ST_LikeListCell";
    static constexpr double kHeight = 124;

    static std::shared_ptr<ST_RecommendUserPageVIewCell> create();
    const std::vector<std::shared_ptr<STImage>>& stamp_images() const { return stamp_images_; }

private:
    ST_RecommendUserPageVIewCell();
    std::vector<std::shared_ptr<STImage>> stamp_images_;
};
