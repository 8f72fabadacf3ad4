#pragma once
// A picture view showing an icon (see Thumbnail): "noimage_icon.png" while it downloads and when
// the download fails, and the gloss "post_icon_gross.png" over the whole view, hidden until
// setGross(1). setUVIcon reads the TVCache file and writes a downloaded picture there; setAppIcon,
// for the icons of installed apps, does neither. A container may also use it as a plain picture
// view and set its image itself.
#include <memory>

#include "core/ui/Thumbnail.h"
#include "ui/ImageView.h"

class IconImage final : public Thumbnail<kit::ImageView> {
public:
    static std::shared_ptr<IconImage> create(kit::Rect frame = {});

    // nil hides the view; otherwise shows the picture of the address.
    void setUVIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);
    void setAppIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);
    void setGross(int gross);  // 1 shows the gloss, anything else hides it
    const std::shared_ptr<kit::ImageView>& grossView() const { return grossView_; }

private:
    explicit IconImage(kit::Rect frame);

    std::shared_ptr<kit::ImageView> grossView_;
};
