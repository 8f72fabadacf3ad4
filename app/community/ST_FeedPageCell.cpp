/*
 * Builds and fills the stamp row of the feed: the constructor hands FeedRowCell the row's
 * geometry, the factory adds the stamp thumbnail, and setStamp fills the buttons, the thumbnail
 * and the poster's picture.
 */
#include "community/ST_FeedPageCell.h"

#include "community/CommunityRowTarget.h"
#include "community/FeedPageUserIconButton.h"
#include "community/ST_FeedPageSTButton.h"
#include "core/UVStamp.h"

// The layout passes the balloon frame first, then the name's line count 1 and the buttons' y of 60
// last.
ST_FeedPageCell::ST_FeedPageCell(std::string reuseIdentifier)
    : FeedRowCell(std::move(reuseIdentifier), {{50, 10, 265, 90}, {75, 17, 150, 22}, {78, 30, 160, 28}, 1, 60}) {}

std::shared_ptr<ST_FeedPageCell> ST_FeedPageCell::initWithStyle(std::string reuseIdentifier) {
    std::shared_ptr<ST_FeedPageCell> cell(new ST_FeedPageCell(std::move(reuseIdentifier)));
    cell->iconButtonView_ = ST_FeedPageSTButton::initWithFrame(kit::Rect(240, 25, 65, 65));
    cell->build(cell->iconButtonView_);
    return cell;
}

void ST_FeedPageCell::setStamp(const std::shared_ptr<UVStamp>& stamp, const std::shared_ptr<ImageStore>& mainImageStore,
                               const std::shared_ptr<CommunityRowTarget>& mainView) {
    // A null stamp leaves the like and comment buttons as they were. The thumbnail and the user's
    // picture are still passed the null stamp, and the thumbnail then hides its parts.
    if (stamp)
        fillButtons(*stamp, stamp->st_id(), mainView, &CommunityRowTarget::Push_STLikeButton,
                    &CommunityRowTarget::Push_STCommentButton);
    iconButtonView_->setUVStamp(stamp, mainImageStore, mainView);
    userButtonView()->setICStamp(stamp, mainImageStore, mainView);
}
