#pragma once
// A user's picture in a user list row (50 x 50): the frame "user_back.png" (tag 16) and the
// picture at (4, 4, 42, 42). The picture comes from the screen's store, else from a download of its
// own (the disk cache is not consulted), which then goes into the screen's store; it shows
// "noimage_icon.png" while it loads (a gray spinner, tag 4983745, turning), without an address and
// when the download fails. No user hides frame and picture.
#include <memory>

#include "core/ui/LoadingSpinner.h"
#include "ui/View.h"

class IconImage;
class ImageStore;
class ThumbnailLoader;
class UVUser;

class UserIconButton final : public kit::View {
public:
    static constexpr int kBackgroundTag = 16;
    static constexpr int kSpinnerTag = 4983745;

    static std::shared_ptr<UserIconButton> create(kit::Rect frame = kit::Rect(0, 0, 50, 50));

    void setUVIcon(const std::shared_ptr<UVUser>& user, const std::shared_ptr<ImageStore>& mainImageStore);
    void setLoadingImage();
    void hideIndicatorView();

    const std::shared_ptr<IconImage>& iconImage() const { return _iconImage; }

private:
    using View::View;

    std::shared_ptr<IconImage> _iconImage;
    std::shared_ptr<ThumbnailLoader> loader_;
    LoadingSpinner spinner_{kSpinnerTag};
};
