#pragma once
// A button showing a wallpaper's picture (see Thumbnail): the placeholder "wp_no_image_2.png" when
// the download fails, the TVCache file read and a downloaded picture written there, and the "for
// you" badge at its top right, hidden until setBadgeImage(1).
#include <memory>

#include "core/ui/Thumbnail.h"
#include "ui/Button.h"

namespace kit {
class ImageView;
}

class WPButton final : public Thumbnail<kit::Button>, public ThumbnailListIds {
public:
    static std::shared_ptr<WPButton> create(kit::Rect frame = {});

    // nil hides the button; otherwise shows the picture of the address.
    void setUVWallpaper(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);
    // The same with the disk cache left alone: the screen's store, else a download.
    void setUncachedWallpaper(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);
    void setBadgeImage(int badge);  // 1 shows the badge, anything else hides it
    const std::shared_ptr<kit::ImageView>& badgeView() const { return badgeView_; }

private:
    explicit WPButton(kit::Rect frame);

    std::shared_ptr<kit::ImageView> badgeView_;
};
