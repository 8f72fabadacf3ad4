/*
 * Builds the thumbnail overlays as hidden image views of bundled pictures; each thumbnail unhides
 * its own.
 */
#include "core/ui/ThumbnailOverlay.h"

#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {

std::shared_ptr<kit::ImageView> hiddenPicture(const char* name, kit::Rect frame) {
    auto view = kit::ImageView::create(frame);
    view->setImage(kit::Image::imageNamed(name));
    view->setHidden(true);
    return view;
}

}  // namespace

std::shared_ptr<kit::ImageView> makeGlossOverlay(kit::Size thumbnailSize) {
    return hiddenPicture("post_icon_gross.png", kit::Rect({0, 0}, thumbnailSize));
}

std::shared_ptr<kit::ImageView> makeForYouBadge(kit::Size thumbnailSize) {
    // For a 100-wide thumbnail the badge spans x 65 to 106 and y -6 to 19, past the right and top
    // edges.
    return hiddenPicture("foryouicon_2@2x.png", kit::Rect(thumbnailSize.width - 35, -6, 41, 25));
}
