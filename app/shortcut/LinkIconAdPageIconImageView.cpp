/*
 * Builds the icon view of a promoted app and wires its ThumbnailLoader. create stacks the 70 x 70
 * frame, the placeholder picture and the hidden download mark. It then gives the loader three
 * callbacks: a picture replaces the placeholder and stops the spinner; a download start shows the
 * placeholder with the spinner; a failure returns to the placeholder. setAddApp starts a load for
 * each app, or cancels the load when there is no app.
 */
#include "shortcut/LinkIconAdPageIconImageView.h"

#include "core/ImageStore.h"
#include "core/UVAppli.h"
#include "core/ui/IconImage.h"
#include "core/ui/LoadingSpinner.h"
#include "core/ui/ThumbnailLoader.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {

constexpr const char* kPlaceholder = "noimage_icon.png";
constexpr double kCornerRadius = 10;

}  // namespace

std::shared_ptr<LinkIconAdPageIconImageView> LinkIconAdPageIconImageView::create(kit::Rect frame) {
    std::shared_ptr<LinkIconAdPageIconImageView> view(new LinkIconAdPageIconImageView(frame));
    view->background_ = kit::ImageView::create(kit::Rect(0, 0, 70, 70));
    view->background_->setImage(kit::Image::imageNamed("icon_back.png"));
    view->background_->setTag(kBackgroundTag);
    view->addSubview(view->background_);

    view->_iconImage = IconImage::create(kit::Rect(7, 7, 57, 57));
    view->_iconImage->setImage(kit::Image::imageNamed(kPlaceholder));
    view->addSubview(view->_iconImage);

    // The mark is 30 x 30, set against the right edge of the given frame; a 70-wide frame puts it
    // at x = 40.
    view->_DLMark = kit::ImageView::create(kit::Rect(frame.width() - 30, 0, 30, 30));
    view->_DLMark->setImage(kit::Image::imageNamed("top_appli_dl_mark.png"));
    view->_DLMark->setHidden(true);
    view->addSubview(view->_DLMark);

    view->loader_ = ThumbnailLoader::create();
    // The callbacks capture only a weak pointer. A strong one would form the cycle view → loader →
    // callback → view, and a callback that arrives after the view is gone now does nothing.
    const std::weak_ptr<LinkIconAdPageIconImageView> weak = view;
    view->loader_->onPicture = [weak](const std::shared_ptr<const kit::Image>& image) {
        auto self = weak.lock();
        if (!self) return;
        self->_iconImage->setImage(image);
        self->hideIndicatorView();
    };
    view->loader_->onDownload = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // The placeholder is set again when a download starts, so a reused row does not show the
        // previous app's icon under the spinner.
        self->_iconImage->setImage(kit::Image::imageNamed(kPlaceholder));
        self->setLoadingImage();
    };
    view->loader_->onFailure = [weak] {
        if (auto self = weak.lock()) self->showPlaceholder();
    };
    return view;
}

const std::shared_ptr<ImageStore>& LinkIconAdPageIconImageView::imageStore() const { return loader_->imageStore(); }

void LinkIconAdPageIconImageView::setAddApp(const std::shared_ptr<UVAppli>& app,
                                            const std::shared_ptr<ImageStore>& mainImageStore,
                                            const std::shared_ptr<kit::Object>& /*mainView*/) {
    if (!app) {
        // Cancelling keeps a late answer for the previous app from landing in this view. The
        // download mark is left alone; setDLMark handles it.
        loader_->cancel();
        background_->setHidden(true);
        _iconImage->setHidden(true);
        return;
    }
    background_->setHidden(false);
    _iconImage->setHidden(false);
    // The screen's store answers at once; otherwise the own store downloads the picture afresh.
    loader_->load(app->image().value_or(""), mainImageStore, ThumbnailDisk::None, *_iconImage);
    // Applied on every call; the corners are clipped through the layer mask.
    _iconImage->layer().cornerRadius = kCornerRadius;
    _iconImage->layer().masksToBounds = true;
}

// Any value other than 1, including 0 and 2, hides the mark.
void LinkIconAdPageIconImageView::setDLMark(int isDL) { _DLMark->setHidden(isDL != 1); }

// The spinner is centred on the picture, not on the whole 70 x 70 frame.
void LinkIconAdPageIconImageView::setLoadingImage() { spinner_.show(*this, _iconImage->center()); }

void LinkIconAdPageIconImageView::hideIndicatorView() { spinner_.hide(); }

void LinkIconAdPageIconImageView::showPlaceholder() {
    _iconImage->setImage(kit::Image::imageNamed(kPlaceholder));
    hideIndicatorView();
}
