/*
 * Shows the attached picture as a small thumbnail that can be tapped. `setAttachedImage` replaces
 * the 24-point picture and the frame button that covers the whole view. A tap gesture on the
 * picture and a touch-up on the frame button both reach `BtnClicked`, which tells the delegate if
 * it still exists.
 */
#include "TCWeiBoSDK/RelayModule/AttachedPictureView.h"

#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"

std::shared_ptr<AttachedPictureView> AttachedPictureView::create(kit::Rect frame) {
    return std::make_shared<AttachedPictureView>(frame);
}

void AttachedPictureView::setAttachedImage(std::shared_ptr<const kit::Image> image) {
    // The shared self is the target of both the gesture and the button.
    const auto self = strongSelf<AttachedPictureView>();
    if (auto old = viewWithTag(kPictureTag)) old->removeFromSuperview();
    auto picture = kit::ImageView::create({16, 5, 24, 24});
    picture->setImage(std::move(image));
    picture->setTag(kPictureTag);
    picture->setUserInteractionEnabled(true);
    addSubview(picture);
    // The gesture is attached to the picture view itself, which is why user interaction is enabled
    // on it.
    kit::TapGestureRecognizer::create(self, &AttachedPictureView::imageTaped)->addToView(picture);

    if (auto old = viewWithTag(kFrameButtonTag)) old->removeFromSuperview();
    // The frame button is added after the picture, so it lies above it and spans the whole view at
    // its current size.
    auto frameButton = kit::Button::create(kit::ButtonType::Custom, {0, 0, frame().width(), frame().height()});
    frameButton->setImage(kit::Image::imageNamed("composeImageFrame.png"), kit::ControlStateNormal);
    frameButton->setImage(kit::Image::imageNamed("composeImageFrame.png"), kit::ControlStateHighlighted);
    frameButton->setTag(kFrameButtonTag);
    frameButton->addTarget(self, &AttachedPictureView::BtnClicked, kit::ControlEventTouchUpInside);
    addSubview(frameButton);
}

void AttachedPictureView::BtnClicked() {
    if (auto delegate = delegate_.lock()) delegate->AttachedPictureViewClicked();
}

// A tap on the picture takes the same path as the frame button.
void AttachedPictureView::imageTaped() { BtnClicked(); }
