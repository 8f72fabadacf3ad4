/*
 * Stamp grid item: the layout table gives the frames, pictures and action, and create makes the
 * STButton at the layout's button frame before setUp installs it. Stamps are filled with the disk
 * cache read only, tagged either by the caller's index or by the stamp's id.
 */
#include "core/ui/StampListButtonView.h"

#include "core/UVStamp.h"
#include "core/ui/GridItemTarget.h"
#include "core/ui/STButton.h"

namespace {

// A namespace-scope constant, so it outlives every view that keeps a reference to it.
const ListItemView::Layout kStampLayout{
    "icon_shadow.png", {10, 65, 55, 20}, {3, 0, 70, 70}, "mypage_stamp_noimage.png", {5, 68, 62, 21},
    &GridItemTarget::ToSTSetPage, true,
};

}  // namespace

StampListButtonView::StampListButtonView(kit::Rect frame) : ListItemView(frame, kStampLayout) {}

std::shared_ptr<StampListButtonView> StampListButtonView::create(kit::Rect frame) {
    std::shared_ptr<StampListButtonView> view(new StampListButtonView(frame));
    view->stampButton_ = STButton::create(kStampLayout.buttonFrame);
    view->setUp(view->stampButton_);
    return view;
}

void StampListButtonView::setViewUVStampWithIndex(const std::shared_ptr<UVStamp>& stamp,
                                                  const std::shared_ptr<ImageStore>& mainImageStore,
                                                  const std::shared_ptr<GridItemTarget>& mainView, std::int64_t arrayIndex) {
    // A null stamp goes through fill with no item, hiding the slot.
    if (!stamp) return fill(std::nullopt, mainImageStore, mainView);
    fill(Item{stamp->st_url(), stamp->name(), arrayIndex, ThumbnailDisk::ReadOnly}, mainImageStore, mainView);
}

void StampListButtonView::setViewUVStamp(const std::shared_ptr<UVStamp>& stamp,
                                         const std::shared_ptr<ImageStore>& mainImageStore,
                                         const std::shared_ptr<GridItemTarget>& mainView) {
    // A null stamp gets tag 0, which fill never applies since it hides the slot.
    setViewUVStampWithIndex(stamp, mainImageStore, mainView, stamp ? stamp->st_id() : 0);
}
