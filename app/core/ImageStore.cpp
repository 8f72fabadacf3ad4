/*
 * Keeps each store's pictures by address, starts an ImageDownloader for any address that is asked
 * for and not held, and turns each download's end into a delegate message. All stores register in
 * one file-wide list and share a byte count. holders counts how many store entries point at the
 * same image, so its pixel bytes count once in heldTotal. budgetClock stamps every hold and
 * lookup. After each hold, keepWithinBudget evicts the entry with the smallest stamp across all
 * stores until the total fits.
 */
#include "core/ImageStore.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/ImageDownloader.h"
#include "ui/Image.h"

namespace {

std::vector<ImageStore*> living;  // every store, for the budget they share
std::uint64_t budgetClock = 0;
// A picture held by several stores (a thumbnail's and its screen's) counts once.
std::unordered_map<const kit::Image*, std::size_t> holders;
std::size_t heldTotal = 0;

void countHolder(const kit::Image& image) {
    // The post-increment lets only the first holder add the image's bytes; if two stores hold one
    // image, the second just raises its count to 2, and the bytes leave heldTotal only when
    // uncountHolder brings the count back to 0.
    if (holders[&image]++ == 0) heldTotal += image.rgba().size();
}

void uncountHolder(const kit::Image& image) {
    const auto found = holders.find(&image);
    // The image must have been counted; callers only uncount pictures that sit in images_, each
    // counted when it was held.
    if (--found->second > 0) return;
    holders.erase(found);
    heldTotal -= image.rgba().size();
}

}  // namespace

std::size_t ImageStore::heldBytes() { return heldTotal; }

std::shared_ptr<ImageStore> ImageStore::initWithDelegate(std::weak_ptr<ImageStoreDelegate> delegate) {
    std::shared_ptr<ImageStore> store(new ImageStore());
    store->delegate_ = std::move(delegate);
    living.push_back(store.get());
    return store;
}

std::shared_ptr<const kit::Image> ImageStore::getImage(const std::string& url) {
    if (url.empty()) return nullptr;
    if (auto image = getImageNoRequest(url)) return image;
    // The contains check keeps one download per address; a second getImage while it runs returns
    // none and starts nothing.
    if (!conns_.contains(url))
        conns_.emplace(url, ImageDownloader::imageDownloaderWithDelegate(weakSelf<ImageDownloaderDelegate>(), url, box_));
    return nullptr;
}

std::shared_ptr<const kit::Image> ImageStore::getImageNoRequest(const std::string& url) const {
    const auto found = images_.find(url);
    if (found == images_.end()) return nullptr;
    // Lookups refresh the stamp as well, so a picture that keeps being shown survives eviction;
    // lastUse is mutable for this const method.
    found->second.lastUse = ++budgetClock;
    return found->second.image;
}

void ImageStore::setImage(std::shared_ptr<const kit::Image> image, const std::string& url) {
    if (image)
        hold(url, std::move(image));
    else
        drop(url);
}

void ImageStore::clearImageForUrl(const std::string& url) { drop(url); }

void ImageStore::clearAllImages() {
    for (const auto& [url, held] : images_) uncountHolder(*held.image);
    images_.clear();
}

void ImageStore::hold(const std::string& url, std::shared_ptr<const kit::Image> image) {
    // Dropping first uncounts a picture already held at this address, so replacing it leaves no
    // stale bytes counted.
    drop(url);
    countHolder(*image);
    images_[url] = {std::move(image), ++budgetClock};
    keepWithinBudget(url);
}

void ImageStore::drop(const std::string& url) {
    const auto found = images_.find(url);
    if (found == images_.end()) return;
    uncountHolder(*found->second.image);
    images_.erase(found);
}

void ImageStore::keepWithinBudget(const std::string& url) {
    // Each pass scans every entry of every living store for the smallest lastUse, skipping this
    // store's `url`; with entries stamped 3, 7 and 9 (9 just held), 3 goes first, then 7 if the
    // total is still over.
    while (heldTotal > kHeldPictureBytes) {
        ImageStore* oldestStore = nullptr;
        const std::string* oldestUrl = nullptr;
        std::uint64_t oldest = 0;
        for (ImageStore* store : living)
            for (const auto& [heldUrl, held] : store->images_)
                if ((store != this || heldUrl != url) && (!oldestStore || held.lastUse < oldest)) {
                    oldestStore = store;
                    oldestUrl = &heldUrl;
                    oldest = held.lastUse;
                }
        if (!oldestStore) return;  // the picture just held is alone past the budget
        // The address is copied because oldestUrl points at the map key that drop() erases.
        oldestStore->drop(std::string(*oldestUrl));
    }
}

void ImageStore::cancelConnectionForUrl(const std::string& url) {
    const auto found = conns_.find(url);
    if (found == conns_.end()) return;
    // The entry is erased before cancelling, so conns_ no longer lists the download by the time it
    // is stopped.
    const auto downloader = std::move(found->second);
    conns_.erase(found);
    downloader->cancel();
}

void ImageStore::cancelAllConnections() {
    // exchange empties conns_ before any cancel, so the loop walks its own copy.
    const auto running = std::exchange(conns_, {});
    for (const auto& [url, downloader] : running) downloader->cancel();
}

void ImageStore::imageDownloaderDidSucceed(ImageDownloader& downloader) {
    const std::string url = downloader.url();
    // The downloader keeps itself alive while sending this message, so reporting_ stays valid even
    // though forget() may erase the store's last reference to it.
    hold(url, downloader.image());
    forget(downloader);
    const auto delegate = delegate_.lock();
    if (!delegate) return;
    const auto self = weakSelf<ImageStore>();  // the delegate may drop the store
    reporting_ = &downloader;
    delegate->imageStoreDidGetNewImage(*this, url);
    // reporting_ is cleared only when the store still exists; if the delegate dropped it, no
    // member may be written.
    if (self.lock()) reporting_ = nullptr;
}

const kit::Data* ImageStore::downloadedData(const std::string& url) const {
    // The address must match, so a query for any other address gets none during the message.
    return reporting_ && reporting_->url() == url ? reporting_->data() : nullptr;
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

ImageStore::~ImageStore() {
    cancelAllConnections();
    clearAllImages();
    // Leaving the list keeps keepWithinBudget from ever visiting a destroyed store.
    living.erase(std::find(living.begin(), living.end(), this));
}
