/*
 * Builds and fills the icon row of the feed on FeedRowCell's shared layout. initWithStyle creates
 * the cell and adds its thumbnail view through build(); setIcon must come after, since it uses
 * that view. setIcon wires the row's like and comment buttons to the icon actions, then passes the
 * icon to the thumbnail and to the poster's picture.
 */
#include "community/FeedPageCell.h"

#include "community/CommunityRowTarget.h"
#include "community/FeedPageIconButton.h"
#include "community/FeedPageUserIconButton.h"
#include "core/UVIcon.h"

FeedPageCell::FeedPageCell(std::string reuseIdentifier)
    : FeedRowCell(std::move(reuseIdentifier), {{50, 10, 265, 80}, {75, 16, 150, 22}, {78, 30, 160, 28}, 1, 54}) {}

std::shared_ptr<FeedPageCell> FeedPageCell::initWithStyle(std::string reuseIdentifier) {
    std::shared_ptr<FeedPageCell> cell(new FeedPageCell(std::move(reuseIdentifier)));
    cell->iconButtonView_ = FeedPageIconButton::initWithFrame(kit::Rect(240, 22, 58, 58));
    cell->build(cell->iconButtonView_);
    return cell;
}

void FeedPageCell::setIcon(const std::shared_ptr<UVIcon>& icon, const std::shared_ptr<ImageStore>& mainImageStore,
                           const std::shared_ptr<CommunityRowTarget>& mainView) {
    // With a null icon, the buttons are left as they were, but the null is still handed to both
    // picture views.
    if (icon)
        fillButtons(*icon, icon->icon_id(), mainView, &CommunityRowTarget::Push_IconLikeButton,
                    &CommunityRowTarget::Push_IconCommentButton);
    iconButtonView_->setICIcon(icon, mainImageStore, mainView);
    userButtonView()->setICIcon(icon, mainImageStore, mainView);
}
