/*
 * Builds the commenter's picture for a comment row and refills it for each comment. initWithFrame
 * makes the view and calls build, which stacks a 50 by 50 frame image under a 40 by 40 IconButton
 * inset 5 points on each side. setUVIcon then shows or hides both, retags and rewires the button
 * and starts the picture load, and the remaining methods forward to the button.
 */
#include "detail/CommentPageIconButtonView.h"

#include "core/ImageStore.h"
#include "core/UVComment.h"
#include "core/ui/IconButton.h"
#include "detail/CommentRowTarget.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

std::shared_ptr<CommentPageIconButtonView> CommentPageIconButtonView::initWithFrame(kit::Rect frame) {
    auto view = std::make_shared<CommentPageIconButtonView>(frame);
    // build runs after make_shared because it adds subviews to the object itself; a view made with
    // the inherited constructor alone has null frameImage_ and iconImage_, which every other
    // method dereferences.
    view->build();
    return view;
}

void CommentPageIconButtonView::build() {
    frameImage_ = kit::ImageView::create(kit::Rect(0, 0, 50, 50));
    frameImage_->setImage(kit::Image::imageNamed("user_back.png"));
    frameImage_->setTag(kFrameImageTag);
    addSubview(frameImage_);
    iconImage_ = IconButton::create(kit::Rect(5, 5, 40, 40));
    iconImage_->setBackgroundImage(kit::Image::imageNamed("noimage_icon.png"), kit::ControlStateNormal);
    addSubview(iconImage_);
}

void CommentPageIconButtonView::setUVIcon(const std::shared_ptr<UVComment>& comment,
                                          const std::shared_ptr<ImageStore>& mainImageStore,
                                          const std::shared_ptr<CommentRowTarget>& mainView, int row) {
    if (!comment) {
        frameImage_->setHidden(true);
        iconImage_->setHidden(true);
        return;
    }
    frameImage_->setHidden(false);
    iconImage_->setHidden(false);
    iconImage_->setTag(row);
    // Dropping old targets first keeps a refilled button from sending Push_IconImage twice or to
    // an earlier screen; with a null mainView the button ends with no target.
    iconImage_->removeAllTargets();
    if (mainView)
        iconImage_->addTarget(mainView, &CommentRowTarget::Push_IconImage, kit::ControlEventTouchUpInside);
    // A missing user_image becomes empty, and an empty address skips the load, leaving whatever
    // background the button already shows.
    const std::string url = comment->user_image().value_or("");
    if (!url.empty()) iconImage_->setUncachedIcon(url, mainImageStore);
}

void CommentPageIconButtonView::setLoadingImage() { iconImage_->setLoadingImage(); }
void CommentPageIconButtonView::hideIndicatorView() { iconImage_->hideIndicatorView(); }
const std::shared_ptr<ImageStore>& CommentPageIconButtonView::imageStore() const { return iconImage_->imageStore(); }
std::shared_ptr<ImageStore> CommentPageIconButtonView::mainImageStore() const { return iconImage_->mainImageStore(); }
