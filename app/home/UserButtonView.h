#pragma once
// One user slot of the popular-users row (see HomeSlotView): the frame "user_back.png" at
// (0, 0, 58, 58), an IconButton at (5, 5, 48, 48) and the user's name at (2, 53, 55, 25) in black.
// A fill tags the button with `user_id`, shows the user's picture (placeholder "noimage_icon.png",
// the disk read and written) and makes it send ToUserPage. A nil user leaves the slot as it was.
#include <memory>

#include "home/HomeSlotView.h"

class IconButton;
class UVUser;

class UserButtonView final : public HomeSlotView {
public:
    static std::shared_ptr<UserButtonView> create(kit::Rect frame = {});

    void setUVUser(const std::shared_ptr<UVUser>& user, const std::shared_ptr<HomeRowTarget>& mainView,
                   const std::shared_ptr<ImageStore>& mainImageStore);

    const std::shared_ptr<IconButton>& iconButton() const { return iconButton_; }
    const std::shared_ptr<kit::Label>& iconLabels() const { return iconLabels_; }

private:
    using HomeSlotView::HomeSlotView;

    std::shared_ptr<IconButton> iconButton_;
    std::shared_ptr<kit::Label> iconLabels_;
};
