#include "core/ui/ThumbnailLoader.h"

#include "core/ImageStore.h"
#include "core/TVCache.h"
#include "ui/Image.h"

std::shared_ptr<ThumbnailLoader> ThumbnailLoader::create() {
    std::shared_ptr<ThumbnailLoader> loader(new ThumbnailLoader());
    loader->imageStore_ = ImageStore::initWithDelegate(loader->weakSelf<ImageStoreDelegate>());
    return loader;
}

void ThumbnailLoader::load(const std::string& url, const std::shared_ptr<ImageStore>& mainImageStore, ThumbnailDisk disk) {
    cancel();
    url_ = url;
    disk_ = disk;
    mainImageStore_ = mainImageStore;

    if (mainImageStore) {
        if (auto image = mainImageStore->getImageNoRequest(url); image && image->showsWithin(box_)) {
            if (onPicture) onPicture(image);
            return;
        }
    }
    if (disk == ThumbnailDisk::ReadWrite || disk == ThumbnailDisk::ReadOnly) {
        if (auto image = TVCache::cachedImageForURL(url); image && image->showsWithin(box_)) {
            if (mainImageStore) mainImageStore->setImage(image, url);
            if (onPicture) onPicture(image);
            return;
        }
    }
    if (onDownload) onDownload();
    imageStore_->getImage(url);
}

void ThumbnailLoader::fetch(const std::string& url) {
    if (url != url_) cancel();
    url_ = url;
    disk_ = ThumbnailDisk::WriteOnly;
    if (auto image = imageStore_->getImage(url)) {
        if (onPicture) onPicture(image);
        return;
    }
    if (onDownload) onDownload();
}

void ThumbnailLoader::setShownBox(kit::PixelBox box) {
    box_ = box;
    imageStore_->setShownBox(box);
}

void ThumbnailLoader::cancel() {
    imageStore_->cancelAllConnections();
    imageStore_->clearAllImages();
    url_.clear();
}

void ThumbnailLoader::imageStoreDidGetNewImage(ImageStore&, const std::string& url) {
    if (url != url_) return;
    const auto image = imageStore_->getImageNoRequest(url);
    if (!image) {
        if (onFailure) onFailure();
        return;
    }
    if (auto main = mainImageStore_.lock()) main->setImage(image, url);
    if (disk_ == ThumbnailDisk::ReadWrite || disk_ == ThumbnailDisk::WriteOnly) TVCache().TVcacheImageStore(image, url);
    if (onPicture) onPicture(image);
}

void ThumbnailLoader::imageStoreDidFailDownload(ImageStore&, const std::optional<kit::Error>&, int) {
    if (onFailure) onFailure();
}
