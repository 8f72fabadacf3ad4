#pragma once
// One stamp slot of a home row (see HomeSlotView): the shadow "icon_shadow.png" at (1, 68, 75, 24),
// the empty-stamp picture "mypage_stamp_noimage.png" at (1, 1, 75, 75), an STButton over it and the
// name at (-2, 50, 75, 75). A fill tags the button with the stamp's `array_index`, shows its
// picture (placeholder "mypage_stamp_noimage.png", the disk read and written) and makes it send
// ToSTSetPage. A nil stamp leaves the slot as it was.
#include <memory>

#include "core/UVReplyList.h"
#include "home/HomeSlotView.h"

class STButton;
class UVStamp;

class StampButtonView final : public HomeSlotView {
public:
    static std::shared_ptr<StampButtonView> create(kit::Rect frame = {});

    // The button also carries the row's id list, for the detail screen's paging.
    void setUVStampWithArray(const std::shared_ptr<UVStamp>& stamp, const std::shared_ptr<ImageStore>& mainImageStore,
                             const std::shared_ptr<HomeRowTarget>& mainView, UVReplyList ids);
    void setUVStamp(const std::shared_ptr<UVStamp>& stamp, const std::shared_ptr<ImageStore>& mainImageStore,
                    const std::shared_ptr<HomeRowTarget>& mainView);

    const std::shared_ptr<STButton>& stampButton() const { return stampButton_; }
    const std::shared_ptr<kit::Label>& iconLabels() const { return iconLabels_; }

private:
    using HomeSlotView::HomeSlotView;

    std::shared_ptr<STButton> stampButton_;
    std::shared_ptr<kit::Label> iconLabels_;
};
