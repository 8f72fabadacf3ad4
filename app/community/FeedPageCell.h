#pragma once
// The feed row of an icon (see FeedRowCell): the balloon at (50, 10, 265, 80), the item's name on
// one line, the buttons at y 54 and the icon thumbnail at (240, 22, 58, 58). Filling it with an
// icon wires the like (Push_IconLikeButton), comment (Push_IconCommentButton) and thumbnail buttons
// with `icon_id`, the name and the poster's picture with `user_id`.
#include <memory>

#include "community/FeedRowCell.h"

class FeedPageIconButton;
class UVIcon;

class FeedPageCell final : public FeedRowCell {
public:
    static std::shared_ptr<FeedPageCell> initWithStyle(std::string reuseIdentifier);

    void setIcon(const std::shared_ptr<UVIcon>& icon, const std::shared_ptr<ImageStore>& mainImageStore,
                 const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<FeedPageIconButton>& iconButtonView() const { return iconButtonView_; }

private:
    explicit FeedPageCell(std::string reuseIdentifier);

    std::shared_ptr<FeedPageIconButton> iconButtonView_;
};
