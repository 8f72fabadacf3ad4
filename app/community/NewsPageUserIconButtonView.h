#pragma once
// The acting user's picture in a news row: "newspage_profileback.png" (54 x 54) under an IconButton
// at (6, 6, 42, 42), placeholder "noimage_icon.png" (see RowPictureView). The button is tagged with
// `from_id` and sends Push_UserIcon, except for `from_id` 0 (the service itself), where it is
// disabled and sends nothing. An empty `from_image` fetches nothing. No record hides both parts.
#include <memory>

#include "community/RowPictureView.h"
#include "core/ui/IconButton.h"

class UVNews;

class NewsPageUserIconButtonView final : public RowPictureView<IconButton> {
public:
    static std::shared_ptr<NewsPageUserIconButtonView> initWithFrame(kit::Rect frame);

    void setUserIcon(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
                     const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<IconButton>& iconButton() const { return pictureButton(); }

private:
    explicit NewsPageUserIconButtonView(kit::Rect frame);
};
