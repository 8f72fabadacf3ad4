#pragma once
// The wallpaper thumbnail of a feed row: "icon_back_image.png" under a WPButton, both 51 x 77,
// placeholder "wp_no_image_2.png" (see RowPictureView). Showing a wallpaper tags the button with
// `wp_id`, makes it send Push_WPImage and shows the match badge from `is_match`. No wallpaper
// hides both parts.
#include <memory>

#include "community/RowPictureView.h"
#include "core/ui/WPButton.h"

class UVWallpaper;

class WP_FeedPageWPButton final : public RowPictureView<::WPButton> {
public:
    static std::shared_ptr<WP_FeedPageWPButton> initWithFrame(kit::Rect frame);

    void setICWallpaper(const std::shared_ptr<UVWallpaper>& wallpaper,
                        const std::shared_ptr<ImageStore>& mainImageStore,
                        const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<::WPButton>& WPButton() const { return pictureButton(); }

private:
    explicit WP_FeedPageWPButton(kit::Rect frame);
};
