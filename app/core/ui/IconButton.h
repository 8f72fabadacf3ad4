#pragma once
// A button showing an icon's picture (see Thumbnail): the placeholder "noimage_icon.png" when the
// download fails, the TVCache file read and a downloaded picture written there, and the gloss
// "post_icon_gross.png" over the whole button, hidden until setGross(1).
#include <memory>

#include "core/ui/Thumbnail.h"
#include "ui/Button.h"

namespace kit {
class ImageView;
}

class IconButton final : public Thumbnail<kit::Button>, public ThumbnailListIds {
public:
    static std::shared_ptr<IconButton> create(kit::Rect frame = {});

    // nil hides the button; otherwise shows the picture of the address.
    void setUVIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);
    // The same with the disk cache left alone: the screen's store, else a download.
    void setUncachedIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);
    void setGross(int gross);  // 1 shows the gloss, anything else hides it
    const std::shared_ptr<kit::ImageView>& grossView() const { return grossView_; }

private:
    explicit IconButton(kit::Rect frame);

    std::shared_ptr<kit::ImageView> grossView_;
};
