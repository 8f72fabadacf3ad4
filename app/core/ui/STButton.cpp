/*
 * Stamp button on Thumbnail: create runs setUp after construction so the loader exists before any
 * load, and the two setters differ only in disk mode.
 */
#include "core/ui/STButton.h"

STButton::STButton(kit::Rect frame) : Thumbnail(frame, "mypage_stamp_noimage.png") {}

std::shared_ptr<STButton> STButton::create(kit::Rect frame) {
    std::shared_ptr<STButton> button(new STButton(frame));
    button->setUp();
    return button;
}

void STButton::setUVStamp(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::ReadWrite);
}

void STButton::setUncachedStamp(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::None);
}
