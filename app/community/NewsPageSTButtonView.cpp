/*
 * Builds the stamp picture of a news row, a 42 x 42 STButton with no backing image, and fills it
 * from a record. A missing record stops the fill after showParts. Otherwise the button is tagged
 * with to_id, wired to Push_STImage and shown the record's to_image through the image store.
 */
#include "community/NewsPageSTButtonView.h"

#include "community/CommunityRowTarget.h"
#include "core/UVNews.h"

namespace {

// The null name and empty size leave out the backing image, and the fifth entry is the picture
// shown before any stamp.
constexpr RowPictureView<STButton>::Look kNewsStampLook{nullptr, {}, {0, 0, 42, 42}, "noimage_icon.png",
                                               "mypage_stamp_noimage.png"};

}  // namespace

NewsPageSTButtonView::NewsPageSTButtonView(kit::Rect frame) : RowPictureView(frame, kNewsStampLook) {}

std::shared_ptr<NewsPageSTButtonView> NewsPageSTButtonView::initWithFrame(kit::Rect frame) {
    std::shared_ptr<NewsPageSTButtonView> view(new NewsPageSTButtonView(frame));
    view->build(kNewsStampLook);
    return view;
}

void NewsPageSTButtonView::setUVStamp(const std::shared_ptr<UVNews>& news,
                                      const std::shared_ptr<ImageStore>& mainImageStore,
                                      const std::shared_ptr<CommunityRowTarget>& mainView) {
    if (!showParts(news != nullptr)) return;
    wire(news->to_id(), mainView, &CommunityRowTarget::Push_STImage);
    showPicture(news->to_image(), mainImageStore, true);
}
