#pragma once
// What the seven thumbnails share, on a button (IconButton, WPButton, STButton, CPI_IconButton) or
// on a picture view (IconImage, WPImage, STImage): one picture of the service, found by a
// ThumbnailLoader of the thumbnail's own, shown as the button's background image for the normal
// state or as the view's image. While it downloads a gray spinner turns centred on the thumbnail
// (tag 4983745 on a button, 1 on a picture view): a button keeps its background, a picture view
// shows its placeholder. A failed download shows the placeholder and stops the spinner. No
// address (nil) hides the thumbnail and a subview of it tagged 16; a later address does not show
// it again, the container does. Thumbnails handle no taps themselves. Made by the subclasses'
// factories, which call setUp() once the object is shared.
#include <memory>
#include <string>
#include <type_traits>

#include "core/UVReplyList.h"
#include "core/UVText.h"
#include "core/ui/LoadingSpinner.h"
#include "core/ui/ThumbnailDisk.h"
#include "foundation/Geometry.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

class ImageStore;
class ThumbnailLoader;

template <class Base>
class Thumbnail : public Base {
public:
    static constexpr bool kIsButton = std::is_same_v<Base, kit::Button>;
    static constexpr int kSpinnerTag = kIsButton ? 4983745 : 1;

    void setLoadingImage();
    void hideIndicatorView();
    // Ends the download of an earlier address without a word and stops the spinner.
    void cancelLoad();
    // The picture shown on a failed download (and, on a picture view, while it downloads) in place
    // of the kind's own.
    void setPlaceholder(std::string name) { placeholder_ = std::move(name); }

    const std::shared_ptr<ImageStore>& imageStore() const;
    std::shared_ptr<ImageStore> mainImageStore() const;

protected:
    Thumbnail(kit::Rect frame, std::string placeholder);
    void setUp();
    void load(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore, ThumbnailDisk disk);
    void fetch(const std::string& url);  // the own store alone

private:
    void show(const std::shared_ptr<const kit::Image>& image);
    void showPlaceholder();

    std::string placeholder_;
    std::shared_ptr<ThumbnailLoader> loader_;
    LoadingSpinner spinner_{kSpinnerTag};
};

// The ids of the list that a thumbnail's item belongs to, kept for the detail screen's paging
// (IconButton, WPButton and STButton carry them).
class ThumbnailListIds {
public:
    const UVReplyList& id_array() const { return id_array_; }
    void setId_array(UVReplyList ids) { id_array_ = std::move(ids); }

private:
    UVReplyList id_array_;
};

extern template class Thumbnail<kit::Button>;
extern template class Thumbnail<kit::ImageView>;
