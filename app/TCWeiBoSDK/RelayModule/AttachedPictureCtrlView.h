#pragma once
// The attached picture's preview in a 180 × 180 area: the picture fitted (when a side reaches
// 179.99) or at its own size, centred in its border (`baseView`), with a delete mark (tag 701) at
// the border's top-left corner under a wider invisible delete button (tag 704); either tells the
// delegate (weak).
#include <memory>

#include "ui/View.h"

namespace kit {
class Image;
class ImageView;
}  // namespace kit

class AttachedPictureCtrlViewDelegate {
public:
    virtual ~AttachedPictureCtrlViewDelegate() = default;
    virtual void picCtrlViewDelBtnClicked() {}
};

class AttachedPictureCtrlView final : public kit::View {
public:
    static constexpr int kDeleteMarkTag = 701;
    static constexpr int kPictureTag = 702;
    static constexpr int kWideDeleteTag = 704;
    static constexpr double kArea = 180;

    static std::shared_ptr<AttachedPictureCtrlView> create(kit::Rect frame);
    explicit AttachedPictureCtrlView(kit::Rect frame) : View(frame) {}

    void setDelegate(std::weak_ptr<AttachedPictureCtrlViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<kit::ImageView>& baseView() const { return baseView_; }
    // Lays `image` out, replacing what an earlier call added.
    void attachImage(std::shared_ptr<const kit::Image> image);
    // The size a picture of `size` points is shown at: whole points, fitted into the area from
    // 179.99 on.
    static kit::Size displayedSize(kit::Size size);
    void BtnClicked();

private:
    void build();  // the subviews, once the view is shared
    std::shared_ptr<kit::ImageView> baseView_;
    std::weak_ptr<AttachedPictureCtrlViewDelegate> delegate_;
};
