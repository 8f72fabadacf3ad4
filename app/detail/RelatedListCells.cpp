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
    fillSlots(wallpapers, indices, [&](WallpaperListButtonView& view, const std::shared_ptr<UVWallpaper>& item, int index) {
        view.setViewUVWallpaperWithIndexArray(item, mainImageStore, mainView, index);
    });
}

void RelatedIconListCell::setIconArrayWithIndexArray(const UVRecordList<UVIcon>& icons,
                                                     const std::shared_ptr<ImageStore>& mainImageStore,
                                                     const std::shared_ptr<GridItemTarget>& mainView,
                                                     const UVReplyList& indices) {
    fillSlots(icons, indices, [&](IconListButtonView& view, const std::shared_ptr<UVIcon>& item, int index) {
        view.setViewUVIconWithIndex(item, mainImageStore, mainView, index);
    });
}

void RelatedSTListCell::setSTArrayWithIndexArray(const UVRecordList<UVStamp>& stamps,
                                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                                 const std::shared_ptr<GridItemTarget>& mainView,
                                                 const UVReplyList& indices) {
    fillSlots(stamps, indices, [&](StampListButtonView& view, const std::shared_ptr<UVStamp>& item, int index) {
        view.setViewUVStampWithIndex(item, mainImageStore, mainView, index);
    });
}
