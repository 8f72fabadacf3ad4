/*
 * Builds a stamp slot for a home row and fills it from a UVStamp. create stacks the shadow, the
 * placeholder picture, the button and the name label in that order, so the label lies over the
 * button. A fill then sets the button's tag, picture, name and tap action, and setUVStampWithArray
 * also hands the button the row's id list.
 */
#include "home/StampButtonView.h"

#include "core/UVStamp.h"
#include "core/ui/STButton.h"
#include "ui/Label.h"

std::shared_ptr<StampButtonView> StampButtonView::create(kit::Rect frame) {
    std::shared_ptr<StampButtonView> view(new StampButtonView(frame));
    view->addImage("icon_shadow.png", {1, 68, 75, 24});
    view->addImage("mypage_stamp_noimage.png", {1, 1, 75, 75});
    view->stampButton_ = STButton::create({1, 1, 75, 75});
    view->addSubview(view->stampButton_);
    view->setUp(view->stampButton_);
    view->iconLabels_ = view->addLabel({-2, 50, 75, 75});
    return view;
}

void StampButtonView::setUVStampWithArray(const std::shared_ptr<UVStamp>& stamp,
                                          const std::shared_ptr<ImageStore>& mainImageStore,
                                          const std::shared_ptr<HomeRowTarget>& mainView, UVReplyList ids) {
    if (!stamp) return;
    setUVStamp(stamp, mainImageStore, mainView);
    // Set only after a fill, so a null stamp leaves the old id list as well.
    stampButton_->setId_array(std::move(ids));
}

void StampButtonView::setUVStamp(const std::shared_ptr<UVStamp>& stamp, const std::shared_ptr<ImageStore>& mainImageStore,
                                 const std::shared_ptr<HomeRowTarget>& mainView) {
    if (!stamp) return;
    stampButton_->setTag(stamp->array_index());
    showPicture(stamp->st_url(), "mypage_stamp_noimage.png", mainImageStore, ThumbnailDisk::ReadWrite);
    // A stamp without a name gets an empty label, which clears any name left from an earlier fill
    // of this reused slot.
    iconLabels_->setText(stamp->name().value_or(""));
    sendOnTap(mainView, &HomeRowTarget::ToSTSetPage);
}
