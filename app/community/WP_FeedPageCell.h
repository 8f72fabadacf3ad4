#pragma once
// The feed row of a wallpaper (see FeedRowCell): the balloon at (50, 10, 265, 122), the item's name
// on up to two lines, the buttons at y 90 and the wallpaper thumbnail at (245, 35, 51, 77). Filling
// it wires the like (Push_WPLikeButton), comment (Push_WPCommentButton) and thumbnail buttons with
// `wp_id`, the name and the poster's picture with `user_id`.
#include <memory>

#include "community/FeedRowCell.h"

class WP_FeedPageWPButton;
class UVWallpaper;

class WP_FeedPageCell final : public FeedRowCell {
public:
    static std::shared_ptr<WP_FeedPageCell> initWithStyle(std::string reuseIdentifier);

    void setWallpaper(const std::shared_ptr<UVWallpaper>& wallpaper, const std::shared_ptr<ImageStore>& mainImageStore,
                      const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<WP_FeedPageWPButton>& WPButtonView() const { return WPButtonView_; }

private:
    explicit WP_FeedPageCell(std::string reuseIdentifier);

    std::shared_ptr<WP_FeedPageWPButton> WPButtonView_;
};
