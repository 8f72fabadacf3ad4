#pragma once
// The wallpaper picture of a news row: "about_icon_back.png" under a WPButton, both 27 x 38,
// placeholder "wp_no_image_2.png" (see RowPictureView). The button is tagged with `to_id` and sends
// Push_WPImage; an empty `to_image` fetches nothing. No record hides both parts.
#include <memory>

#include "community/RowPictureView.h"
#include "core/ui/WPButton.h"

class UVNews;

class NewsPageWPButtonView final : public RowPictureView<::WPButton> {
public:
    static std::shared_ptr<NewsPageWPButtonView> initWithFrame(kit::Rect frame);

    void setUVWallpaper(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
                        const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<::WPButton>& WPButton() const { return pictureButton(); }

private:
    explicit NewsPageWPButtonView(kit::Rect frame);
};
