#include "detail/CommentPageIconButtonView.h"

#include "core/UVComment.h"
#include "core/ui/IconButton.h"
#include "detail/CommentRowTarget.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {
constexpr const char* kPlaceholder = "noimage_icon.png";
}

std::shared_ptr<CommentPageIconButtonView> CommentPageIconButtonView::initWithFrame(kit::Rect frame) {
    auto view = std::make_shared<CommentPageIconButtonView>(frame);
    view->build();
    return view;
}

void CommentPageIconButtonView::build() {
    frameImage_ = kit::ImageView::create(kit::Rect(0, 0, 50, 50));
    frameImage_->setImage(kit::Image::imageNamed("user_back.png"));
    frameImage_->setTag(kFrameImageTag);
    addSubview(frameImage_);
    iconImage_ = IconButton::create(kit::Rect(5, 5, 40, 40));
    showPlaceholder();
    addSubview(iconImage_);

    loader_ = ThumbnailLoader::create();
    const auto weak = weakSelf<CommentPageIconButtonView>();
    loader_->onPicture = [weak](const std::shared_ptr<const kit::Image>& image) {
        auto self = weak.lock();
        if (!self) return;
        self->iconImage_->setBackgroundImage(image, kit::ControlStateNormal);
        self->hideIndicatorView();
    };
    loader_->onDownload = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->showPlaceholder();
        self->setLoadingImage();
    };
    loader_->onFailure = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->showPlaceholder();
        self->hideIndicatorView();
    };
}

void CommentPageIconButtonView::setUVIcon(const std::shared_ptr<UVComment>& comment,
                                          const std::shared_ptr<ImageStore>& mainImageStore,
                                          const std::shared_ptr<CommentRowTarget>& mainView, int row) {
    if (!comment) {
        loader_->cancel();
        frameImage_->setHidden(true);
        iconImage_->setHidden(true);
        return;
    }
    frameImage_->setHidden(false);
    iconImage_->setHidden(false);
    iconImage_->setTag(row);
    iconImage_->removeAllTargets();
    if (mainView)
        iconImage_->addTarget(mainView, &CommentRowTarget::Push_IconImage, kit::ControlEventTouchUpInside);

    const std::string url = comment->user_image().value_or("");
    if (url.empty()) {
        loader_->cancel();
        hideIndicatorView();
        showPlaceholder();
        return;
    }
    loader_->load(url, mainImageStore, ThumbnailLoader::Disk::None);
}

void CommentPageIconButtonView::setLoadingImage() {
    const kit::Rect frame = iconImage_->frame();
    spinner_.show(*this, {frame.midX(), frame.midY()});
}

void CommentPageIconButtonView::hideIndicatorView() { spinner_.hide(); }

void CommentPageIconButtonView::showPlaceholder() {
    iconImage_->setBackgroundImage(kit::Image::imageNamed(kPlaceholder), kit::ControlStateNormal);
}
