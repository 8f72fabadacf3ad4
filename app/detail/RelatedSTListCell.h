#pragma once
// The stamp detail screen's row of related stamps (100 points high): slots of 80 x 85 at
// x = 5 + 78 i, y = 10, whose buttons send the screen's ToSTSetPage.
#include <memory>

#include "core/ui/StampListButtonView.h"
#include "detail/RelatedListCell.h"

class UVStamp;

class RelatedSTListCell final : public RelatedListCell<StampListButtonView, UVStamp> {
public:
    explicit RelatedSTListCell(std::string reuseIdentifier)
        : RelatedListCell(std::move(reuseIdentifier)) {}
    static std::shared_ptr<RelatedSTListCell> create(std::string reuseIdentifier = "CELL") {
        auto cell = std::make_shared<RelatedSTListCell>(std::move(reuseIdentifier));
        cell->makeSlots(kit::Rect(5, 10, 80, 85), 78);
        return cell;
    }

    void setSTArrayWithIndexArray(const UVRecordList<UVStamp>& stamps, const std::shared_ptr<ImageStore>& mainImageStore,
                                  const std::shared_ptr<GridItemTarget>& mainView, const UVReplyList& indices);
    void setSTArray(const UVRecordList<UVStamp>& stamps, const std::shared_ptr<ImageStore>& mainImageStore,
                    const std::shared_ptr<GridItemTarget>& mainView);
};
