/*
 * Shows an attached picture as a preview inside a 180-point area. `create` makes the view shared
 * and then calls `build`, which adds the border image view across the whole frame. `attachImage`
 * sizes the picture with `displayedSize` and centres the border in the area. It then sets the
 * picture 3 points inside the border and adds two delete targets at the border's top-left corner:
 * a small mark and a wider invisible button. Each call first removes the subviews that an earlier
 * call added, by their tags. Both delete targets lead to `BtnClicked`, which forwards to the
 * delegate only while it still exists.
 */
#include "TCWeiBoSDK/RelayModule/AttachedPictureCtrlView.h"

#include <cmath>

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {

// Fitting starts when either side reaches this value, so a 179.99-point side is also scaled to
// exactly 180.
constexpr double kFitFrom = 179.99;

}  // namespace

std::shared_ptr<AttachedPictureCtrlView> AttachedPictureCtrlView::create(kit::Rect frame) {
    auto view = std::make_shared<AttachedPictureCtrlView>(frame);
    // `build` runs only after construction, so a view made by the constructor alone has no
    // `baseView_` and cannot lay out a picture.
    view->build();
    return view;
}

void AttachedPictureCtrlView::build() {
    baseView_ = kit::ImageView::create({0, 0, frame().width(), frame().height()});
    baseView_->setUserInteractionEnabled(true);
    addSubview(baseView_);
}

kit::Size AttachedPictureCtrlView::displayedSize(kit::Size size) {
    double width = size.width;
    double height = size.height;
    // The longer side becomes kArea and the other keeps the ratio. For example, 400 × 300 gives
    // 180 × 135, while 100 × 50 stays 100 × 50. A square goes to the else branch and gives 180 ×
    // 180.
    if (width >= kFitFrom || height >= kFitFrom) {
        if (width > height) {
            height = height * kArea / width;
            width = kArea;
        } else {
            width = width * kArea / height;
            height = kArea;
        }
    }
    // Fractions are dropped, not rounded. For example, 500 × 333 gives a height of 333 × 180 / 500
    // = 119.88, which becomes 119.
    return {std::trunc(width), std::trunc(height)};
}

void AttachedPictureCtrlView::attachImage(std::shared_ptr<const kit::Image> image) {
    // The shared self is the target that both delete buttons call.
    const auto self = strongSelf<AttachedPictureCtrlView>();
    if (auto old = baseView_->viewWithTag(kPictureTag)) old->removeFromSuperview();
    const kit::Size size = displayedSize(image ? image->size() : kit::Size{0, 0});
    // The border is centred in the area. A 180 × 135 picture gets x = 0 and y = 22.5.
    const double x = (kArea - size.width) / 2;
    const double y = (kArea - size.height) / 2;
    baseView_->setFrame({x, y, size.width, size.height});
    baseView_->setImage(kit::Image::imageNamed("composepic_biankuang.png"));

    // The picture is inset 3 points on every side, so the border shows around it.
    auto picture = kit::ImageView::create({3, 3, size.width - 6, size.height - 6});
    picture->setImage(std::move(image));
    picture->setUserInteractionEnabled(true);
    picture->setClipsToBounds(true);
    picture->layer().cornerRadius = 3;
    picture->setTag(kPictureTag);
    baseView_->addSubview(picture);

    // The delete targets live on this view, not on `baseView_`, so they are looked up here.
    if (auto old = viewWithTag(kDeleteMarkTag)) old->removeFromSuperview();
    // The 20-point mark spans from 8 points before the border's corner to 12 points after it, on
    // both axes.
    auto mark = kit::Button::create(kit::ButtonType::Custom, {x - 8, y - 8, 20, 20});
    mark->setImage(kit::Image::imageNamed("composeImageDel.png"), kit::ControlStateNormal);
    mark->setImage(kit::Image::imageNamed("composeImageDel.png"), kit::ControlStateHighlighted);
    mark->setTag(kDeleteMarkTag);
    mark->addTarget(self, &AttachedPictureCtrlView::BtnClicked, kit::ControlEventTouchUpInside);
    addSubview(mark);

    if (auto old = viewWithTag(kWideDeleteTag)) old->removeFromSuperview();
    // The 58-point button has no image and is added after the mark, so it lies above the mark and
    // takes touches over a wider region around the corner.
    auto wide = kit::Button::create(kit::ButtonType::Custom, {x - 10, y - 10, 58, 58});
    wide->setTag(kWideDeleteTag);
    wide->addTarget(self, &AttachedPictureCtrlView::BtnClicked, kit::ControlEventTouchUpInside);
    addSubview(wide);
}

void AttachedPictureCtrlView::BtnClicked() {
    // If the delegate is gone, the tap does nothing.
    if (auto delegate = delegate_.lock()) delegate->picCtrlViewDelBtnClicked();
}
