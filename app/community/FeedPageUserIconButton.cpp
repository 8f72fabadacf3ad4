/*
 * Gives the three kinds of feed record one path to the poster's picture. Each public setter passes
 * its record to setPoster, which shows or hides the parts, loads the record's user image from
 * mainImageStore and wires the button to the poster's ID. The same Look goes to the base
 * constructor and to build, so the two steps agree on images and frames.
 */
#include "community/FeedPageUserIconButton.h"

#include "community/CommunityRowTarget.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"

namespace {

constexpr RowPictureView<IconButton>::Look kFeedUserLook{"feedpage_iconback.png", {44, 44}, {4, 5, 35, 35}, "noimage_icon.png"};

}  // namespace

FeedPageUserIconButton::FeedPageUserIconButton(kit::Rect frame) : RowPictureView(frame, kFeedUserLook) {}

std::shared_ptr<FeedPageUserIconButton> FeedPageUserIconButton::initWithFrame(kit::Rect frame) {
    // The constructor is private, so the pointer is made with new rather than std::make_shared.
    // build runs as a second step, once the view is owned by that pointer.
    std::shared_ptr<FeedPageUserIconButton> view(new FeedPageUserIconButton(frame));
    view->build(kFeedUserLook);
    return view;
}

void FeedPageUserIconButton::setICIcon(const std::shared_ptr<UVIcon>& icon,
                                       const std::shared_ptr<ImageStore>& mainImageStore,
                                       const std::shared_ptr<CommunityRowTarget>& mainView) {
    setPoster(icon, mainImageStore, mainView);
}

void FeedPageUserIconButton::setICWallpaper(const std::shared_ptr<UVWallpaper>& wallpaper,
                                            const std::shared_ptr<ImageStore>& mainImageStore,
                                            const std::shared_ptr<CommunityRowTarget>& mainView) {
    setPoster(wallpaper, mainImageStore, mainView);
}

void FeedPageUserIconButton::setICStamp(const std::shared_ptr<UVStamp>& stamp,
                                        const std::shared_ptr<ImageStore>& mainImageStore,
                                        const std::shared_ptr<CommunityRowTarget>& mainView) {
    setPoster(stamp, mainImageStore, mainView);
}

// The setters' UVIcon, UVWallpaper and UVStamp pointers convert to this UVContentRecord pointer
// implicitly. The early return below is what keeps a null record from being read.
void FeedPageUserIconButton::setPoster(const std::shared_ptr<UVContentRecord>& record,
                                       const std::shared_ptr<ImageStore>& mainImageStore,
                                       const std::shared_ptr<CommunityRowTarget>& mainView) {
    if (!showParts(record != nullptr)) return;
    showPicture(record->user_image(), mainImageStore, false);
    wire(record->user_id(), mainView, &CommunityRowTarget::Push_UserIcon);
}
