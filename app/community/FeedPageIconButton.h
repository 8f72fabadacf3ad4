#pragma once
// The icon thumbnail of a feed row: "icon_back_image.png" under an IconButton, both 58 x 58,
// placeholder "noimage_icon.png" (see RowPictureView). Showing an icon tags the button with
// `icon_id`, sets the gloss from `is_gross`, rounds its corners (radius 10, clipped) and makes it
// send Push_IconImage. No icon hides both parts.
#include <memory>

#include "community/RowPictureView.h"
#include "core/ui/IconButton.h"

class UVIcon;

class FeedPageIconButton final : public RowPictureView<IconButton> {
public:
    static std::shared_ptr<FeedPageIconButton> initWithFrame(kit::Rect frame);

    void setICIcon(const std::shared_ptr<UVIcon>& icon, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<IconButton>& iconButton() const { return pictureButton(); }

private:
    explicit FeedPageIconButton(kit::Rect frame);
};
