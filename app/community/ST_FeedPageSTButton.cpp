/*
 * Sets up RowPictureView for the feed's stamp thumbnail with one fixed look, which both the
 * constructor and the factory's build step use.
 */
#include "community/ST_FeedPageSTButton.h"

#include "community/CommunityRowTarget.h"
#include "core/UVStamp.h"

namespace {

constexpr RowPictureView<STButton>::Look kLook{"icon_back_image.png", {65, 65}, {0, 0, 65, 65},
                                               "mypage_stamp_noimage.png"};

}  // namespace

ST_FeedPageSTButton::ST_FeedPageSTButton(kit::Rect frame) : RowPictureView(frame, kLook) {}

std::shared_ptr<ST_FeedPageSTButton> ST_FeedPageSTButton::initWithFrame(kit::Rect frame) {
    std::shared_ptr<ST_FeedPageSTButton> view(new ST_FeedPageSTButton(frame));
    view->build(kLook);
    return view;
}

void ST_FeedPageSTButton::setUVStamp(const std::shared_ptr<UVStamp>& stamp,
                                     const std::shared_ptr<ImageStore>& mainImageStore,
                                     const std::shared_ptr<CommunityRowTarget>& mainView) {
    // showParts returns whether a stamp was given, so a null stamp hides both parts and returns
    // before the stamp is dereferenced.
    if (!showParts(stamp != nullptr)) return;
    wire(stamp->st_id(), mainView, &CommunityRowTarget::Push_STImage);
    // Passing true means an empty stamp address is still requested, unlike a null one.
    showPicture(stamp->st_url(), mainImageStore, true);
}
