#include "core/ImageStore.h"

#include <utility>

#include "core/ImageDownloader.h"

std::shared_ptr<ImageStore> ImageStore::initWithDelegate(std::weak_ptr<ImageStoreDelegate> delegate) {
    std::shared_ptr<ImageStore> store(new ImageStore());
    store->delegate_ = std::move(delegate);
    return store;
}

std::shared_ptr<const kit::Image> ImageStore::getImage(const std::string& url) {
    if (url.empty()) return nullptr;
    if (auto image = getImageNoRequest(url)) return image;
    if (!conns_.contains(url))
        conns_.emplace(url, ImageDownloader::imageDownloaderWithDelegate(weakSelf<ImageDownloaderDelegate>(), url));
    return nullptr;
}

std::shared_ptr<const kit::Image> ImageStore::getImageNoRequest(const std::string& url) const {
    const auto found = images_.find(url);
    return found == images_.end() ? nullptr : found->second;
}

void ImageStore::setImage(std::shared_ptr<const kit::Image> image, const std::string& url) {
    if (image)
        images_[url] = std::move(image);
    else
        images_.erase(url);
}

void ImageStore::clearImageForUrl(const std::string& url) { images_.erase(url); }

void ImageStore::clearAllImages() { images_.clear(); }

void ImageStore::cancelConnectionForUrl(const std::string& url) {
    const auto found = conns_.find(url);
    if (found == conns_.end()) return;
    const auto downloader = std::move(found->second);
    conns_.erase(found);
    downloader->cancel();
}

void ImageStore::cancelAllConnections() {
    const auto running = std::exchange(conns_, {});
    for (const auto& [url, downloader] : running) downloader->cancel();
}

void ImageStore::imageDownloaderDidSucceed(ImageDownloader& downloader) {
    const std::string url = downloader.url();
    images_[url] = downloader.image();
    forget(downloader);
    if (auto delegate = delegate_.lock()) delegate->imageStoreDidGetNewImage(*this, url);
}

void ImageStore::imageDownloaderDidFail(ImageDownloader& downloader, const std::optional<kit::Error>& error,
                                        int statusCode) {
    forget(downloader);
    if (auto delegate = delegate_.lock()) delegate->imageStoreDidFailDownload(*this, error, statusCode);
}

void ImageStore::forget(const ImageDownloader& downloader) {
    const auto found = conns_.find(downloader.url());
    if (found != conns_.end() && found->second.get() == &downloader) conns_.erase(found);
}

ImageStore::~ImageStore() { cancelAllConnections(); }
