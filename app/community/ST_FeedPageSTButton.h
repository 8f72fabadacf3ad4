#pragma once
// The stamp thumbnail of a feed row: "icon_back_image.png" under an STButton, both 65 x 65,
// placeholder "mypage_stamp_noimage.png" (see RowPictureView). Showing a stamp tags the button with
// `st_id` and makes it send Push_STImage. No stamp hides both parts.
#include <memory>

#include "community/RowPictureView.h"
#include "core/ui/STButton.h"

class UVStamp;

class ST_FeedPageSTButton final : public RowPictureView<STButton> {
public:
    static std::shared_ptr<ST_FeedPageSTButton> initWithFrame(kit::Rect frame);

    void setUVStamp(const std::shared_ptr<UVStamp>& stamp, const std::shared_ptr<ImageStore>& mainImageStore,
                    const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<STButton>& iconButton() const { return pictureButton(); }

private:
    explicit ST_FeedPageSTButton(kit::Rect frame);
};
