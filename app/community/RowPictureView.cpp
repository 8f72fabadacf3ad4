/*
 * Implements the picture view shared by the feed and news rows for three button kinds. Each
 * loadUncached overload picks its kind's own uncached setter, so showPicture stays one template.
 * build adds the parts once, showParts hides them for a missing record, and wire and showPicture
 * refill a reused view each time it is shown.
 */
#include "community/RowPictureView.h"

#include "community/CommunityRowTarget.h"
#include "core/ImageStore.h"
#include "core/ui/IconButton.h"
#include "core/ui/STButton.h"
#include "core/ui/WPButton.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {

void loadUncached(IconButton& button, const UVText& url, const std::shared_ptr<ImageStore>& store) {
    button.setUncachedIcon(url, store);
}

void loadUncached(STButton& button, const UVText& url, const std::shared_ptr<ImageStore>& store) {
    button.setUncachedStamp(url, store);
}

void loadUncached(WPButton& button, const UVText& url, const std::shared_ptr<ImageStore>& store) {
    button.setUncachedWallpaper(url, store);
}

}  // namespace

template <class PictureButton>
RowPictureView<PictureButton>::RowPictureView(kit::Rect frame, const Look& look)
    : kit::View(frame), placeholder_(look.placeholder) {}

template <class PictureButton>
void RowPictureView<PictureButton>::build(const Look& look) {
    // A null backImage leaves back_ null, which is why showParts checks it before hiding it.
    if (look.backImage) {
        back_ = kit::ImageView::create(kit::Rect({0, 0}, look.backSize));
        back_->setImage(kit::Image::imageNamed(look.backImage));
        back_->setTag(kBackImageTag);
        addSubview(back_);
    }
    button_ = PictureButton::create(look.buttonFrame);
    button_->setPlaceholder(placeholder_);
    button_->setBackgroundImage(kit::Image::imageNamed(look.firstImage ? look.firstImage : placeholder_),
                                kit::ControlStateNormal);
    addSubview(button_);
}

template <class PictureButton>
bool RowPictureView<PictureButton>::showParts(bool present) {
    if (back_) back_->setHidden(!present);
    button_->setHidden(!present);
    return present;
}

// The placeholder goes up first: a picture the screen's store holds replaces it at once, and a
// reused row shows no earlier picture while the new one downloads.
template <class PictureButton>
void RowPictureView<PictureButton>::showPicture(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore,
                                                bool emptyFetches) {
    button_->setBackgroundImage(kit::Image::imageNamed(placeholder_), kit::ControlStateNormal);
    // A null address always stops here, but an empty one stops only when emptyFetches is false.
    // Either way, any load still pending from the row's earlier use is cancelled.
    if (!url || (url->empty() && !emptyFetches)) {
        button_->cancelLoad();
        return;
    }
    loadUncached(*button_, url, mainImageStore);
}

template <class PictureButton>
void RowPictureView<PictureButton>::wire(std::int64_t tag, const std::shared_ptr<CommunityRowTarget>& target, Action action) {
    button_->setTag(tag);
    // Old targets are removed first, so a reused row sends its action once and only to the current
    // target.
    button_->removeAllTargets();
    if (target) button_->addTarget(target, action, kit::ControlEventTouchUpInside);
}

template <class PictureButton>
void RowPictureView<PictureButton>::setLoadingImage() {
    button_->setLoadingImage();
}

template <class PictureButton>
void RowPictureView<PictureButton>::hideIndicatorView() {
    button_->hideIndicatorView();
}

template <class PictureButton>
const std::shared_ptr<ImageStore>& RowPictureView<PictureButton>::imageStore() const {
    return button_->imageStore();
}

template <class PictureButton>
std::shared_ptr<ImageStore> RowPictureView<PictureButton>::mainImageStore() const {
    return button_->mainImageStore();
}

// The members are defined only in this file, so each button kind needs an explicit instantiation
// here, matching the header's extern declarations.
template class RowPictureView<IconButton>;
template class RowPictureView<STButton>;
template class RowPictureView<WPButton>;
