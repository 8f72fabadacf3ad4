#pragma once
// A picture view showing a stamp (see Thumbnail): "mypage_stamp_noimage.png" while it downloads and
// when the download fails, the TVCache file read and a downloaded picture written there; no overlay.
#include <memory>

#include "core/ui/Thumbnail.h"
#include "ui/ImageView.h"

class STImage final : public Thumbnail<kit::ImageView> {
public:
    static std::shared_ptr<STImage> create(kit::Rect frame = {});

    // nil hides the view; otherwise shows the picture of the address.
    void setUVStamp(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);

private:
    explicit STImage(kit::Rect frame);
};
