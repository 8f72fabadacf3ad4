#pragma once
// A memory cache of pictures by address that downloads what it lacks, at most one download per
// address, and tells its delegate (not kept alive) how each ended, on the main loop:
// imageStoreDidGetNewImage after a reply of status 200 whose body is a picture (held before the
// message, so getImage() there returns it), imageStoreDidFailDownload with (error, 0) for a failed
// connection and (none, status) for another status, an empty body or a body that is no picture.
// After a failure nothing is held; the next getImage() downloads again. Cancelled downloads, and
// those of a destroyed store, say nothing.
// Its downloads are decoded for showing within its box (ui/Image.h imageForShowing), the screen
// unless set. The pictures held by all stores together (each once, however many hold it) keep within
// kHeldPictureBytes: past it, the
// least recently held or asked for are dropped (never the one just held), as if cleared, so that
// the next getImage() downloads them again. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/ImageDownloaderDelegate.h"
#include "core/ImageStoreDelegate.h"
#include "foundation/Object.h"
#include "ui/PixelBox.h"

namespace kit {
class Image;
}

class ImageDownloader;

class ImageStore final : public kit::Object, public ImageDownloaderDelegate {
public:
    // Eleven full-screen pictures of 640 x 1136, or some 150 thumbnails of 228 x 228 pixels.
    static constexpr std::size_t kHeldPictureBytes = 32u * 1024 * 1024;
    // The pixels' bytes held by all stores, each picture once.
    static std::size_t heldBytes();

    static std::shared_ptr<ImageStore> initWithDelegate(std::weak_ptr<ImageStoreDelegate> delegate = {});

    // The picture held for `url`; when none is and no download of it runs, starts one. An empty
    // address gives none and starts nothing.
    std::shared_ptr<const kit::Image> getImage(const std::string& url);
    std::shared_ptr<const kit::Image> getImageNoRequest(const std::string& url) const;
    // While imageStoreDidGetNewImage of `url` is being sent: the body its picture was decoded from,
    // which holds the whole picture when the one held was decoded reduced. None at any other time.
    const kit::Data* downloadedData(const std::string& url) const;
    void setImage(std::shared_ptr<const kit::Image> image, const std::string& url);
    void clearImageForUrl(const std::string& url);
    void clearAllImages();
    void cancelConnectionForUrl(const std::string& url);
    void cancelAllConnections();

    // Where its pictures show, in pixels: downloads started later are decoded to cover it.
    void setShownBox(kit::PixelBox box) { box_ = box; }

    std::weak_ptr<ImageStoreDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ImageStoreDelegate> delegate) { delegate_ = std::move(delegate); }
    std::optional<int> tag() const { return tag_; }
    void setTag(std::optional<int> tag) { tag_ = tag; }

    ~ImageStore() override;

private:
    ImageStore() = default;
    void imageDownloaderDidSucceed(ImageDownloader& downloader) override;
    void imageDownloaderDidFail(ImageDownloader& downloader, const std::optional<kit::Error>& error,
                                int statusCode) override;
    // Forgets the download of its address when it is still the one recorded.
    void forget(const ImageDownloader& downloader);
    void hold(const std::string& url, std::shared_ptr<const kit::Image> image);
    void drop(const std::string& url);
    // Drops the least recently used pictures of all stores while they pass the budget, except this
    // store's picture of `url`.
    void keepWithinBudget(const std::string& url);

    struct Held {
        std::shared_ptr<const kit::Image> image;
        mutable std::uint64_t lastUse = 0;  // the budget's clock when it was last held or asked for
    };
    std::unordered_map<std::string, Held> images_;
    std::unordered_map<std::string, std::shared_ptr<ImageDownloader>> conns_;
    std::weak_ptr<ImageStoreDelegate> delegate_;
    std::optional<int> tag_;
    kit::PixelBox box_ = kit::kScreenPixels;
    const ImageDownloader* reporting_ = nullptr;  // the download whose success is being sent
};
