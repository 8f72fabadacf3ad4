/*
 * Builds the wallpaper picture of a news row and fills it from a record. A missing record stops
 * the fill after showParts. Otherwise the button is tagged with to_id, wired to Push_WPImage and
 * shown to_image through the image store.
 */
#include "community/NewsPageWPButtonView.h"

#include "community/CommunityRowTarget.h"
#include "core/UVNews.h"

namespace {

// The backing and the button share the full 27 x 38 frame, so the picture covers its background
// exactly.
constexpr RowPictureView<WPButton>::Look kNewsWallpaperLook{"about_icon_back.png", {27, 38}, {0, 0, 27, 38}, "wp_no_image_2.png"};

}  // namespace

NewsPageWPButtonView::NewsPageWPButtonView(kit::Rect frame) : RowPictureView(frame, kNewsWallpaperLook) {}

std::shared_ptr<NewsPageWPButtonView> NewsPageWPButtonView::initWithFrame(kit::Rect frame) {
    std::shared_ptr<NewsPageWPButtonView> view(new NewsPageWPButtonView(frame));
    view->build(kNewsWallpaperLook);
    return view;
}

void NewsPageWPButtonView::setUVWallpaper(const std::shared_ptr<UVNews>& news,
                                          const std::shared_ptr<ImageStore>& mainImageStore,
                                          const std::shared_ptr<CommunityRowTarget>& mainView) {
    if (!showParts(news != nullptr)) return;
    wire(news->to_id(), mainView, &CommunityRowTarget::Push_WPImage);
    showPicture(news->to_image(), mainImageStore, false);
}
