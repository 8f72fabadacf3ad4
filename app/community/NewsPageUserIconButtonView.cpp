/*
 * Builds the acting user's picture of a news row and fills it from a record. Once showParts lets a
 * present record through, the button is tagged with from_id. It is wired to Push_UserIcon and
 * enabled only when from_id is non-zero. Its picture comes from from_image.
 */
#include "community/NewsPageUserIconButtonView.h"

#include "community/CommunityRowTarget.h"
#include "core/UVNews.h"

namespace {

constexpr RowPictureView<IconButton>::Look kNewsUserLook{
    "newspage_profileback.png", {54, 54}, {6, 6, 42, 42}, "noimage_icon.png"};

}  // namespace

NewsPageUserIconButtonView::NewsPageUserIconButtonView(kit::Rect frame) : RowPictureView(frame, kNewsUserLook) {}

std::shared_ptr<NewsPageUserIconButtonView> NewsPageUserIconButtonView::initWithFrame(kit::Rect frame) {
    std::shared_ptr<NewsPageUserIconButtonView> view(new NewsPageUserIconButtonView(frame));
    view->build(kNewsUserLook);
    return view;
}

void NewsPageUserIconButtonView::setUserIcon(const std::shared_ptr<UVNews>& news,
                                             const std::shared_ptr<ImageStore>& mainImageStore,
                                             const std::shared_ptr<CommunityRowTarget>& mainView) {
    if (!showParts(news != nullptr)) return;
    const bool fromUser = news->from_id() != 0;
    // With from_id 0 the target passed is null, and the button is disabled on the next line, so a
    // tap on a notice from the service does nothing.
    wire(news->from_id(), fromUser ? mainView : nullptr, &CommunityRowTarget::Push_UserIcon);
    iconButton()->setEnabled(fromUser);
    showPicture(news->from_image(), mainImageStore, false);
}
