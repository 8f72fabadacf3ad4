#pragma once
// One icon slot of a home row (see HomeSlotView): an IconButton of 52 × 52 on the icon frame, with
// the icon's name under it. A fill tags the button with the icon's `array_index`, shows its picture
// (placeholder "noimage_icon.png", the disk read and written), its gloss, rounds the button and
// makes it send ToSetPage. A nil icon leaves the slot as it was.
#include <memory>

#include "core/UVReplyList.h"
#include "home/HomeSlotView.h"

class IconButton;
class UVIcon;

class IconButtonView final : public HomeSlotView {
public:
    static std::shared_ptr<IconButtonView> create(kit::Rect frame = {});

    // The button also carries the row's id list, for the detail screen's paging.
    void setUVIconWithArray(const std::shared_ptr<UVIcon>& icon, const std::shared_ptr<ImageStore>& mainImageStore,
                            const std::shared_ptr<HomeRowTarget>& mainView, UVReplyList ids);
    void setUVIcon(const std::shared_ptr<UVIcon>& icon, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<HomeRowTarget>& mainView);

    const std::shared_ptr<IconButton>& iconButton() const { return iconButton_; }
    const std::shared_ptr<kit::Label>& iconLabels() const { return iconLabels_; }

private:
    using HomeSlotView::HomeSlotView;

    std::shared_ptr<IconButton> iconButton_;
    std::shared_ptr<kit::Label> iconLabels_;
};
