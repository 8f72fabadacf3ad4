/*
 * Implements the three related rows by handing an item view's setter to RelatedListCell's
 * fillSlots. The ...WithIndexArray forms pass the reply list so each slot gets its index's int
 * value, and the plain forms let the setter tag by the item's id. Installed apps go through
 * forEachSlot directly, because their setter takes a tag built from the caller's base.
 */
#include "core/UVAppli.h"
#include "detail/RelatedIconListCell.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "detail/RelatedSTListCell.h"
#include "detail/RelatedWPListCell.h"

void RelatedWPListCell::setWallpaperArrayWithIndexArray(const UVRecordList<UVWallpaper>& wallpapers,
                                                        const std::shared_ptr<ImageStore>& mainImageStore,
                                                        const std::shared_ptr<GridItemTarget>& mainView,
                                                        const UVReplyList& indices) {
    // For example, with three wallpapers and indices [7, 2, 9], slots 0 to 2 get 7, 2 and 9, and
    // slot 3 gets a null wallpaper with index 0.
    fillSlots(wallpapers, mainImageStore, mainView, indices,
              &WallpaperListButtonView::setViewUVWallpaperWithIndexArray);
}

void RelatedWPListCell::setWallpaperArray(const UVRecordList<UVWallpaper>& wallpapers,
                                          const std::shared_ptr<ImageStore>& mainImageStore,
                                          const std::shared_ptr<GridItemTarget>& mainView) {
    // No indices are passed here, so the setter decides the tag from each item.
    fillSlots(wallpapers, mainImageStore, mainView, &WallpaperListButtonView::setViewUVWallpaper);
}

void RelatedIconListCell::setIconArrayWithIndexArray(const UVRecordList<UVIcon>& icons,
                                                     const std::shared_ptr<ImageStore>& mainImageStore,
                                                     const std::shared_ptr<GridItemTarget>& mainView,
                                                     const UVReplyList& indices) {
    // An indices list shorter than the icons gives 0 to slots past its end, even ones holding an
    // icon. A null list gives 0 to every slot.
    fillSlots(icons, mainImageStore, mainView, indices, &IconListButtonView::setViewUVIconWithIndex);
}

void RelatedIconListCell::setIconArray(const UVRecordList<UVIcon>& icons,
                                       const std::shared_ptr<ImageStore>& mainImageStore,
                                       const std::shared_ptr<GridItemTarget>& mainView) {
    fillSlots(icons, mainImageStore, mainView, &IconListButtonView::setViewUVIcon);
}

void RelatedIconListCell::setUserAppArray(const UVRecordList<UVAppli>& apps, int tag,
                                          const std::shared_ptr<ImageStore>& mainImageStore,
                                          const std::shared_ptr<GridItemTarget>& mainView) {
    // With tag 200 and two apps, the slots get tags 200 to 203, and the last two get a null app.
    forEachSlot(apps, [&](IconListButtonView& view, const std::shared_ptr<UVAppli>& app, int i) {
        view.setViewUVUserAppIcon(app, tag + i, mainImageStore, mainView);
    });
}

void RelatedSTListCell::setSTArrayWithIndexArray(const UVRecordList<UVStamp>& stamps,
                                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                                 const std::shared_ptr<GridItemTarget>& mainView,
                                                 const UVReplyList& indices) {
    // Stamps take the same path. A fifth or later stamp is never read, because forEachSlot stops
    // after four slots.
    fillSlots(stamps, mainImageStore, mainView, indices, &StampListButtonView::setViewUVStampWithIndex);
}

void RelatedSTListCell::setSTArray(const UVRecordList<UVStamp>& stamps,
                                   const std::shared_ptr<ImageStore>& mainImageStore,
                                   const std::shared_ptr<GridItemTarget>& mainView) {
    // Each of the four slots is passed to setViewUVStamp, with a null stamp past the list's end.
    fillSlots(stamps, mainImageStore, mainView, &StampListButtonView::setViewUVStamp);
}
