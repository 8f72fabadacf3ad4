/*
 * An app icon button whose constructor is private, so create builds it with new and calls setUp
 * once a shared_ptr owns it.
 */
#include "core/ui/CPI_IconButton.h"

CPI_IconButton::CPI_IconButton(kit::Rect frame) : Thumbnail(frame, "noimage_icon.png") {}

std::shared_ptr<CPI_IconButton> CPI_IconButton::create(kit::Rect frame) {
    std::shared_ptr<CPI_IconButton> button(new CPI_IconButton(frame));
    button->setUp();
    return button;
}

void CPI_IconButton::setUVIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::None);
}
