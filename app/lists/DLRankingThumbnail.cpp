/*
 * Builds and drives a ranked thumbnail. build takes the record type's Look, places the background
 * and the placeholder picture, and wires a ThumbnailLoader with three callbacks. One swaps in the
 * found image. One shows the placeholder with the spinner while a download runs. One shows the
 * placeholder and stops the spinner on failure. fill hands the item's address and the screen's
 * store to the loader, then applies the kind's finishing touches.
 */
#include "lists/DLRankingThumbnail.h"

#include "core/ImageStore.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/ThumbnailLoader.h"
#include "ui/Image.h"

namespace {

// The pictures and frames of one record kind: the background's name and frame, then the picture's
// frame and its placeholder.
struct Look {
    const char* background;
    kit::Rect backgroundFrame;
    kit::Rect pictureFrame;
    const char* placeholder;
};

Look look(const UVIcon*) { return {"icon_back_image.png", {0, 0, 56, 55}, {2, 1, 50, 50}, "noimage_icon.png"}; }
Look look(const UVStamp*) { return {"icon_back_image.png", {0, 0, 56, 55}, {2, 1, 50, 50}, "mypage_stamp_noimage.png"}; }
Look look(const UVWallpaper*) { return {"wp_back.png", {0, 0, 56, 82}, {2, 1, 51, 77}, "wp_no_image_2.png"}; }

// The picture address of each kind. An unset address reaches the loader as an empty string.
const UVText& address(const UVIcon& item) { return item.icon_url(); }
const UVText& address(const UVStamp& item) { return item.st_url(); }
const UVText& address(const UVWallpaper& item) { return item.wp_url(); }

// An icon gets its gloss flag and corners of radius 10. Clipping is on so the rounding also cuts
// the image.
void finish(IconImage& picture, const UVIcon& item) {
    picture.setGross(item.is_gross());
    picture.layer().cornerRadius = 10;
    picture.setClipsToBounds(true);
}
// Stamps need nothing beyond the loaded picture.
void finish(STImage&, const UVStamp&) {}
void finish(WPImage& picture, const UVWallpaper& item) { picture.setBadgeImage(item.is_match()); }

}  // namespace

template <class Record>
const std::shared_ptr<ImageStore>& DLRankingThumbnail<Record>::imageStore() const {
    return loader_->imageStore();
}

template <class Record>
void DLRankingThumbnail<Record>::build() {
    const Look l = look(static_cast<const Record*>(nullptr));
    background_ = kit::ImageView::create(l.backgroundFrame);
    background_->setImage(kit::Image::imageNamed(l.background));
    background_->setTag(16);
    addSubview(background_);
    picture_ = Picture::create(l.pictureFrame);
    picture_->setImage(kit::Image::imageNamed(l.placeholder));
    addSubview(picture_);
    loader_ = ThumbnailLoader::create();
    // The callbacks hold only a weak reference, because the view owns the loader that holds them;
    // a strong one would keep both alive. Once the view is gone, a late callback does nothing.
    const auto weak = weakSelf<DLRankingThumbnail>();
    loader_->onPicture = [weak](const std::shared_ptr<const kit::Image>& image) {
        if (auto self = weak.lock()) self->show(image);
    };
    loader_->onDownload = [weak] {
        if (auto self = weak.lock()) {
            self->showPlaceholder();
            self->setLoadingImage();
        }
    };
    loader_->onFailure = [weak] {
        if (auto self = weak.lock()) {
            self->showPlaceholder();
            self->hideIndicatorView();
        }
    };
}

template <class Record>
void DLRankingThumbnail<Record>::fill(const std::shared_ptr<Record>& item,
                                      const std::shared_ptr<ImageStore>& mainImageStore) {
    // No item: cancel the load still under way and hide both pictures. The spinner is left as it
    // is.
    if (!item) {
        loader_->cancel();
        background_->setHidden(true);
        picture_->setHidden(true);
        return;
    }
    // A reused view may have been hidden by an earlier fill without an item, so both pictures are
    // shown again first.
    background_->setHidden(false);
    picture_->setHidden(false);
    loader_->load(address(*item).value_or(""), mainImageStore, ThumbnailDisk::ReadWrite, *picture_);
    // finish runs on every fill, so the gloss or badge always follows the current item.
    finish(*picture_, *item);
}

template <class Record>
void DLRankingThumbnail<Record>::setLoadingImage() {
    // The spinner is centred on the picture's frame, in this view's own coordinates.
    const kit::Rect frame = picture_->frame();
    spinner_.show(*this, {frame.midX(), frame.midY()});
}

template <class Record>
void DLRankingThumbnail<Record>::hideIndicatorView() {
    spinner_.hide();
}

template <class Record>
void DLRankingThumbnail<Record>::show(const std::shared_ptr<const kit::Image>& image) {
    picture_->setImage(image);
    hideIndicatorView();
}

template <class Record>
void DLRankingThumbnail<Record>::showPlaceholder() {
    // The placeholder is looked up again from the same Look that build used.
    picture_->setImage(kit::Image::imageNamed(look(static_cast<const Record*>(nullptr)).placeholder));
}

// Explicit instantiations for the three kinds declared extern in the header.
template class DLRankingThumbnail<UVIcon>;
template class DLRankingThumbnail<UVStamp>;
template class DLRankingThumbnail<UVWallpaper>;
