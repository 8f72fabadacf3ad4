#pragma once
// The icon picture of a news row: "about_icon_back.png" (38 x 38) under an IconButton at
// (4, 4, 31, 31), placeholder "noimage_icon.png" (see RowPictureView). The button is tagged with
// `to_id`, shows the gloss from `to_option`, has rounded corners (radius 10, clipped) and sends
// Push_IconImage. No record hides both parts.
#include <memory>

#include "community/RowPictureView.h"
#include "core/ui/IconButton.h"

class UVNews;

class NewsPageIconButtonView final : public RowPictureView<IconButton> {
public:
    static std::shared_ptr<NewsPageIconButtonView> initWithFrame(kit::Rect frame);

    void setUVIcon(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<IconButton>& iconButton() const { return pictureButton(); }

private:
    explicit NewsPageIconButtonView(kit::Rect frame);
};
