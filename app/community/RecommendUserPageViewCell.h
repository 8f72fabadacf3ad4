#pragma once
// The recommended user who posts icons: up to five of the newest icons in `IconImages`.
#include <memory>
#include <vector>

#include "community/RecommendUserRow.h"

class RecommendUserPageViewCell final : public RecommendUserRow {
public:
    static constexpr const char* kReuseIdentifier = "LikeListCell";
    static constexpr double kHeight = 119;

    static std::shared_ptr<RecommendUserPageViewCell> create();
    const std::vector<std::shared_ptr<IconImage>>& IconImages() const { return IconImages_; }

private:
    RecommendUserPageViewCell();
    std::vector<std::shared_ptr<IconImage>> IconImages_;
};
