/*
 * Makes the icon picture view: create() finishes the Thumbnail and adds a gloss sized to the
 * frame. The two setters differ only in how they use the disk cache.
 */
#include "core/ui/IconImage.h"

#include "core/ui/ThumbnailOverlay.h"

IconImage::IconImage(kit::Rect frame) : Thumbnail(frame, "noimage_icon.png") {}

std::shared_ptr<IconImage> IconImage::create(kit::Rect frame) {
    std::shared_ptr<IconImage> view(new IconImage(frame));
    view->setUp();
    view->grossView_ = makeGlossOverlay(frame.size);
    view->addSubview(view->grossView_);
    return view;
}

void IconImage::setUVIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::ReadWrite);
}

void IconImage::setAppIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::None);
}

// Only exactly 1 shows the gloss; any other value hides it.
void IconImage::setGross(int gross) { grossView_->setHidden(gross != 1); }
