#pragma once
// The attached picture's thumbnail: the picture (tag 601) at 16, 5, 24, 24 under a frame button
// covering the view (tag 600); a tap on either tells the delegate (weak).
#include <memory>

#include "ui/View.h"

namespace kit {
class Image;
}

class AttachedPictureViewDelegate {
public:
    virtual ~AttachedPictureViewDelegate() = default;
    virtual void AttachedPictureViewClicked() {}
};

class AttachedPictureView final : public kit::View {
public:
    static constexpr int kFrameButtonTag = 600;
    static constexpr int kPictureTag = 601;

    static std::shared_ptr<AttachedPictureView> create(kit::Rect frame);
    explicit AttachedPictureView(kit::Rect frame) : View(frame) {}

    void setDelegate(std::weak_ptr<AttachedPictureViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Replaces the picture and the frame button that an earlier call added.
    void setAttachedImage(std::shared_ptr<const kit::Image> image);
    void BtnClicked();
    void imageTaped();

private:
    std::weak_ptr<AttachedPictureViewDelegate> delegate_;
};
