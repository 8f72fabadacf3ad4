/*
 * Builds and fills the feed row of a wallpaper. The constructor gives `FeedRowCell` the row's
 * layout. `initWithStyle` makes the thumbnail view and hands it to `build`, so the row is complete
 * before it is filled. `setWallpaper` wires the like and comment buttons with `wp_id`, then passes
 * the same wallpaper to the thumbnail and to the poster's picture button.
 */
#include "community/WP_FeedPageCell.h"

#include "community/CommunityRowTarget.h"
#include "community/FeedPageUserIconButton.h"
#include "community/WP_FeedPageWPButton.h"
#include "core/UVWallpaper.h"

WP_FeedPageCell::WP_FeedPageCell(std::string reuseIdentifier)
    : FeedRowCell(std::move(reuseIdentifier), {{50, 10, 265, 122}, {75, 18, 150, 22}, {78, 30, 160, 51}, 2, 90}) {}

std::shared_ptr<WP_FeedPageCell> WP_FeedPageCell::initWithStyle(std::string reuseIdentifier) {
    std::shared_ptr<WP_FeedPageCell> cell(new WP_FeedPageCell(std::move(reuseIdentifier)));
    // Made before `build`, which receives it to place in the row.
    cell->WPButtonView_ = WP_FeedPageWPButton::initWithFrame(kit::Rect(245, 35, 51, 77));
    cell->build(cell->WPButtonView_);
    return cell;
}

void WP_FeedPageCell::setWallpaper(const std::shared_ptr<UVWallpaper>& wallpaper,
                                   const std::shared_ptr<ImageStore>& mainImageStore,
                                   const std::shared_ptr<CommunityRowTarget>& mainView) {
    // A null wallpaper skips the buttons, but the thumbnail and the user button are still given
    // it, so both show no stale item.
    if (wallpaper)
        fillButtons(*wallpaper, wallpaper->wp_id(), mainView, &CommunityRowTarget::Push_WPLikeButton,
                    &CommunityRowTarget::Push_WPCommentButton);
    WPButtonView_->setICWallpaper(wallpaper, mainImageStore, mainView);
    userButtonView()->setICWallpaper(wallpaper, mainImageStore, mainView);
}
