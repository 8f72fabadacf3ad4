/*
 * Shows an icon's thumbnail in a feed row as a button that opens the item. The view is built from
 * kFeedIconLook. setICIcon hides or shows its parts for a null or present icon, tags it with
 * icon_id and wires it to Push_IconImage. It then loads the picture through the shared image store
 * and marks it gross as the icon says.
 */
#include "community/FeedPageIconButton.h"

#include "community/CommunityRowTarget.h"
#include "core/UVIcon.h"

namespace {

// The backing image, 58×58 size and frame, and the placeholder used when no picture is shown.
constexpr RowPictureView<IconButton>::Look kFeedIconLook{"icon_back_image.png", {58, 58}, {0, 0, 58, 58}, "noimage_icon.png"};

}  // namespace

FeedPageIconButton::FeedPageIconButton(kit::Rect frame) : RowPictureView(frame, kFeedIconLook) {}

std::shared_ptr<FeedPageIconButton> FeedPageIconButton::initWithFrame(kit::Rect frame) {
    std::shared_ptr<FeedPageIconButton> view(new FeedPageIconButton(frame));
    view->build(kFeedIconLook);
    return view;
}

void FeedPageIconButton::setICIcon(const std::shared_ptr<UVIcon>& icon,
                                   const std::shared_ptr<ImageStore>& mainImageStore,
                                   const std::shared_ptr<CommunityRowTarget>& mainView) {
    // A null icon leaves the parts hidden and stops here.
    if (!showParts(icon != nullptr)) return;
    wire(icon->icon_id(), mainView, &CommunityRowTarget::Push_IconImage);
    showPicture(icon->icon_url(), mainImageStore, true);
    iconButton()->setGross(icon->is_gross());
    // The icon picture is shown with 10-point rounded corners, clipped to them.
    iconButton()->layer().cornerRadius = 10;
    iconButton()->setClipsToBounds(true);
}
