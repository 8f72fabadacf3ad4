#pragma once
// The recommended user who posts stamps: up to five of the newest in `stamp_images`.
// A stand-in until the stamp rows of the community are built: its layout and outlets only.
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
