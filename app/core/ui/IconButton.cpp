/*
 * Makes the icon button: the private constructor sets the placeholder, and create() finishes it
 * and adds a gloss overlay of the frame's size.
 */
#include "core/ui/IconButton.h"

#include "core/ui/ThumbnailOverlay.h"
#include "ui/ImageView.h"

IconButton::IconButton(kit::Rect frame) : Thumbnail(frame, "noimage_icon.png") {}

std::shared_ptr<IconButton> IconButton::create(kit::Rect frame) {
    std::shared_ptr<IconButton> button(new IconButton(frame));
    button->setUp();
    button->grossView_ = makeGlossOverlay(frame.size);
    button->addSubview(button->grossView_);
    return button;
}

void IconButton::setUVIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::ReadWrite);
}

void IconButton::setUncachedIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::None);
}

// Only exactly 1 shows the gloss; 0, 2 or -1 hide it.
void IconButton::setGross(int gross) { grossView_->setHidden(gross != 1); }
