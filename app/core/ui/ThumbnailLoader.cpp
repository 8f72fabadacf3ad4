/*
 * Carries out the three-place picture lookup. load() cancels the last address, measures the view,
 * then tries the screen's store, the TVCache file when the disk mode reads, and finally a download
 * in the own store. fetch() asks only the own store. Answers from the own store come back through
 * the two delegate methods. These keep only the result for the current url_, copy the picture into
 * the screen's store and, when the disk mode writes, into TVCache, then call onPicture.
 */
#include "core/ui/ThumbnailLoader.h"

#include <cmath>

#include "core/ImageStore.h"
#include "core/TVCache.h"
#include "ui/Image.h"
#include "ui/Screen.h"
#include "ui/View.h"

std::shared_ptr<ThumbnailLoader> ThumbnailLoader::create() {
    // The constructor is private, so the loader is made with new rather than make_shared.
    std::shared_ptr<ThumbnailLoader> loader(new ThumbnailLoader());
    // weakSelf needs the loader already held by the shared_ptr made above, which is why the own
    // store is made here and not in the constructor.
    loader->imageStore_ = ImageStore::initWithDelegate(loader->weakSelf<ImageStoreDelegate>());
    return loader;
}

void ThumbnailLoader::load(const std::string& url, const std::shared_ptr<ImageStore>& mainImageStore,
                           ThumbnailDisk disk, const kit::View& shownIn) {
    // cancel() clears url_, so an answer that still arrives for the earlier address fails the url_
    // check in imageStoreDidGetNewImage and is dropped.
    cancel();
    showIn(shownIn);
    url_ = url;
    disk_ = disk;
    mainImageStore_ = mainImageStore;

    if (mainImageStore) {
        // A picture held by the screen's store that has fewer pixels than box_ needs is passed
        // over, and the lookup falls through to the disk.
        if (auto image = mainImageStore->getImageNoRequest(url); image && image->showsWithin(box_)) {
            if (onPicture) onPicture(image);
            return;
        }
    }
    if (disk == ThumbnailDisk::ReadWrite || disk == ThumbnailDisk::ReadOnly) {
        // A hit is copied into the screen's store, so the next load of this address stops at the
        // first place.
        if (auto image = TVCache::cachedImageForURL(url, box_)) {
            if (mainImageStore) mainImageStore->setImage(image, url);
            if (onPicture) onPicture(image);
            return;
        }
    }
    // The download's result arrives later through imageStoreDidGetNewImage or
    // imageStoreDidFailDownload.
    if (onDownload) onDownload();
    imageStore_->getImage(url);
}

void ThumbnailLoader::fetch(const std::string& url, const kit::View& shownIn) {
    // A fetch of the address already current keeps its running download. mainImageStore_ is left
    // as the last load() set it.
    if (url != url_) cancel();
    showIn(shownIn);
    url_ = url;
    disk_ = ThumbnailDisk::WriteOnly;
    if (auto image = imageStore_->getImage(url)) {
        if (onPicture) onPicture(image);
        return;
    }
    if (onDownload) onDownload();
}

void ThumbnailLoader::showIn(const kit::View& view) {
    const kit::Size size = view.bounds().size;
    // For example, 100.3 points on a scale-2 screen gives ceil(200.6) = 201 pixels.
    const auto pixels = [](double points) { return static_cast<int>(std::ceil(points * kit::Screen::main().scale())); };
    // A view not yet laid out, with a zero width or height, is sized as the whole screen.
    box_ = size.width >= 1 && size.height >= 1 ? kit::PixelBox{pixels(size.width), pixels(size.height)}
                                               : kit::kScreenPixels;
    imageStore_->setShownBox(box_);
}

void ThumbnailLoader::cancel() {
    imageStore_->cancelAllConnections();
    // Emptying the own store makes the next getImage download afresh instead of answering from
    // memory.
    imageStore_->clearAllImages();
    url_.clear();
}

void ThumbnailLoader::imageStoreDidGetNewImage(ImageStore&, const std::string& url) {
    if (url != url_) return;
    const auto image = imageStore_->getImageNoRequest(url);
    // A notification with no decodable picture behind it counts as a failure.
    if (!image) {
        if (onFailure) onFailure();
        return;
    }
    if (auto main = mainImageStore_.lock()) main->setImage(image, url);
    // The downloaded bytes are written rather than the decoded picture, so a reduced decode still
    // leaves the whole picture on disk.
    if (disk_ == ThumbnailDisk::ReadWrite || disk_ == ThumbnailDisk::WriteOnly)
        TVCache().TVcacheImageStore(image, url, imageStore_->downloadedData(url));
    if (onPicture) onPicture(image);
}

// A failed download is reported once through onFailure; nothing retries it.
void ThumbnailLoader::imageStoreDidFailDownload(ImageStore&, const std::optional<kit::Error>&, int) {
    if (onFailure) onFailure();
}
