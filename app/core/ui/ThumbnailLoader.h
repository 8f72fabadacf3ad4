#pragma once
// The picture lookup that every thumbnail and grid item shares. A picture address is looked up in
// three places, in this order: the screen's ImageStore (no disk, no download), the TVCache file of
// the address (the picture then also goes into the screen's store), and a download through the
// loader's own store. A downloaded picture goes into the screen's store and, when the disk is
// written, into TVCache. The screen's store is not kept alive. Only the last address asked for
// counts: a new load, or cancel(), ends the download of an earlier one without a word and empties
// the own store, so every download is a fresh one. An address that can be neither found nor
// fetched (an empty one) stays loading. Results come through the callbacks; a failed download is
// not retried. Pictures are downloaded for showing within the view they show in (its size in the
// screen's pixels, the screen's while it has none, read at each load and fetch), and so is a
// TVCache file; a picture in the screen's store with fewer pixels than that needs is passed over.
// A downloaded picture that was decoded reduced goes into TVCache as the bytes downloaded, so that
// a larger view finds the whole picture there. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ImageStoreDelegate.h"
#include "core/ui/ThumbnailDisk.h"
#include "foundation/Object.h"
#include "ui/PixelBox.h"

namespace kit {
class View;
}

class ThumbnailLoader final : public kit::Object, public ImageStoreDelegate {
public:
    static std::shared_ptr<ThumbnailLoader> create();

    void load(const std::string& url, const std::shared_ptr<ImageStore>& mainImageStore, ThumbnailDisk disk,
              const kit::View& shownIn);
    // Asks the own store alone: the picture it holds comes at once, else its download begins; a
    // downloaded picture goes into the screen's store of the last load and into TVCache.
    void fetch(const std::string& url, const kit::View& shownIn);
    void cancel();

    const std::shared_ptr<ImageStore>& imageStore() const { return imageStore_; }  // the own store
    std::shared_ptr<ImageStore> mainImageStore() const { return mainImageStore_.lock(); }

    std::function<void(const std::shared_ptr<const kit::Image>&)> onPicture;  // found or downloaded
    std::function<void()> onDownload;                                         // a download begins
    std::function<void()> onFailure;                                          // it ended without one

private:
    ThumbnailLoader() = default;
    void imageStoreDidGetNewImage(ImageStore& store, const std::string& url) override;
    void imageStoreDidFailDownload(ImageStore& store, const std::optional<kit::Error>& error,
                                   int statusCode) override;
    void showIn(const kit::View& view);

    std::shared_ptr<ImageStore> imageStore_;
    std::weak_ptr<ImageStore> mainImageStore_;
    std::string url_;
    kit::PixelBox box_ = kit::kScreenPixels;
    ThumbnailDisk disk_ = ThumbnailDisk::None;
};
