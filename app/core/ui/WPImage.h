#pragma once
// A picture view showing a wallpaper (see Thumbnail): "wp_no_image_2.png" while it downloads and
// when the download fails, the TVCache file read and a downloaded picture written there, and the
// "for you" badge at its top right, hidden until setBadgeImage(1).
#include <memory>

#include "core/ui/Thumbnail.h"
#include "ui/ImageView.h"

class WPImage final : public Thumbnail<kit::ImageView> {
public:
    static std::shared_ptr<WPImage> create(kit::Rect frame = {});

    // nil hides the view; otherwise shows the picture of the address.
    void setUVWallpaper(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);
    void setBadgeImage(int badge);  // 1 shows the badge, anything else hides it
    const std::shared_ptr<kit::ImageView>& badgeView() const { return badgeView_; }

private:
    explicit WPImage(kit::Rect frame);

    std::shared_ptr<kit::ImageView> badgeView_;
};
