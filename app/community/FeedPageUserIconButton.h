#pragma once
// The poster's picture in a feed row: "feedpage_iconback.png" (44 x 44) under an IconButton at
// (4, 5, 35, 35), placeholder "noimage_icon.png" (see RowPictureView). The three setters read only
// `user_image` and `user_id`: the button is tagged with the user and sends Push_UserIcon; an empty
// `user_image` shows the placeholder and fetches nothing. No record hides both parts.
#include <memory>

#include "community/RowPictureView.h"
#include "core/ui/IconButton.h"

class UVContentRecord;
class UVIcon;
class UVStamp;
class UVWallpaper;

class FeedPageUserIconButton final : public RowPictureView<IconButton> {
public:
    static std::shared_ptr<FeedPageUserIconButton> initWithFrame(kit::Rect frame);

    void setICIcon(const std::shared_ptr<UVIcon>& icon, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<CommunityRowTarget>& mainView);
    void setICWallpaper(const std::shared_ptr<UVWallpaper>& wallpaper,
                        const std::shared_ptr<ImageStore>& mainImageStore,
                        const std::shared_ptr<CommunityRowTarget>& mainView);
    void setICStamp(const std::shared_ptr<UVStamp>& stamp, const std::shared_ptr<ImageStore>& mainImageStore,
                    const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<IconButton>& iconButton() const { return pictureButton(); }

private:
    explicit FeedPageUserIconButton(kit::Rect frame);
    void setPoster(const std::shared_ptr<UVContentRecord>& record, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<CommunityRowTarget>& mainView);
};
