/*
 * Builds the icon picture of a news row from a fixed look and fills it from a record. A missing
 * record stops the fill after showParts. Otherwise the button is tagged with to_id and wired to
 * Push_IconImage, shows the gloss from to_option and gets rounded corners. Its picture then comes
 * from to_image through the image store.
 */
#include "community/NewsPageIconButtonView.h"

#include "community/CommunityRowTarget.h"
#include "core/UVNews.h"

namespace {

constexpr RowPictureView<IconButton>::Look kNewsIconLook{"about_icon_back.png", {38, 38}, {4, 4, 31, 31}, "noimage_icon.png"};

}  // namespace

NewsPageIconButtonView::NewsPageIconButtonView(kit::Rect frame) : RowPictureView(frame, kNewsIconLook) {}

std::shared_ptr<NewsPageIconButtonView> NewsPageIconButtonView::initWithFrame(kit::Rect frame) {
    std::shared_ptr<NewsPageIconButtonView> view(new NewsPageIconButtonView(frame));
    view->build(kNewsIconLook);
    return view;
}

void NewsPageIconButtonView::setUVIcon(const std::shared_ptr<UVNews>& news,
                                       const std::shared_ptr<ImageStore>& mainImageStore,
                                       const std::shared_ptr<CommunityRowTarget>& mainView) {
    if (!showParts(news != nullptr)) return;
    wire(news->to_id(), mainView, &CommunityRowTarget::Push_IconImage);
    iconButton()->setGross(news->to_option());
    iconButton()->layer().cornerRadius = 10;
    // Without clipping, the corner radius would round only the layer's background and not the
    // picture drawn inside it.
    iconButton()->setClipsToBounds(true);
    showPicture(news->to_image(), mainImageStore, true);
}
