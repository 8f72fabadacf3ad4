/*
 * Stamp picture view on Thumbnail; create runs setUp before returning, and its stamps read and
 * write the disk cache.
 */
#include "core/ui/STImage.h"

STImage::STImage(kit::Rect frame) : Thumbnail(frame, "mypage_stamp_noimage.png") {}

std::shared_ptr<STImage> STImage::create(kit::Rect frame) {
    std::shared_ptr<STImage> view(new STImage(frame));
    view->setUp();
    return view;
}

void STImage::setUVStamp(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::ReadWrite);
}
