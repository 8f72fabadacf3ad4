#include "community/UserPicture.h"

#include "core/ImageStore.h"
#include "core/ui/IconImage.h"
#include "ui/Image.h"

void showUserPicture(IconImage& view, const UVText& url, const std::shared_ptr<ImageStore>& store) {
    const bool hasPicture = url && !url->empty();
    // No address ends the view's download (and hides it); a new address replaces it.
    view.setUVIcon(hasPicture ? url : std::nullopt, store);
    view.setHidden(false);
    if (hasPicture) return;
    view.hideIndicatorView();
    view.setImage(kit::Image::imageNamed("noimage_icon.png"));
}
