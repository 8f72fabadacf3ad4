#pragma once
// One stamp of a grid row (see ListItemView), laid out for an 80 × 85 slot: the shadow
// "icon_shadow.png" at (10, 65, 55, 20), an STButton at (3, 0, 70, 70) with
// "mypage_stamp_noimage.png", and the name at (5, 68, 62, 21). Its button sends ToSTSetPage.
#include <cstdint>
#include <memory>

#include "core/ui/ListItemView.h"

class STButton;
class UVStamp;

class StampListButtonView final : public ListItemView {
public:
    static std::shared_ptr<StampListButtonView> create(kit::Rect frame = {});

    // The stamp at `arrayIndex` of the screen's list, or nil; the button is tagged with the index.
    void setViewUVStampWithIndex(const std::shared_ptr<UVStamp>& stamp,
                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                 const std::shared_ptr<GridItemTarget>& mainView, std::int64_t arrayIndex);
    // The same with the button tagged with the stamp's `st_id`.
    void setViewUVStamp(const std::shared_ptr<UVStamp>& stamp, const std::shared_ptr<ImageStore>& mainImageStore,
                        const std::shared_ptr<GridItemTarget>& mainView);

    const std::shared_ptr<STButton>& stampButton() const { return stampButton_; }
    const std::shared_ptr<kit::Label>& stampLabels() const { return label(); }

private:
    explicit StampListButtonView(kit::Rect frame);

    std::shared_ptr<STButton> stampButton_;
};
