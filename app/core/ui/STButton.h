#pragma once
// A button showing a stamp's picture (see Thumbnail): the placeholder "mypage_stamp_noimage.png"
// when the download fails, the TVCache file read and a downloaded picture written there; no overlay.
#include <memory>

#include "core/ui/Thumbnail.h"
#include "ui/Button.h"

class STButton final : public Thumbnail<kit::Button>, public ThumbnailListIds {
public:
    static std::shared_ptr<STButton> create(kit::Rect frame = {});

    // nil hides the button; otherwise shows the picture of the address.
    void setUVStamp(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);
    // The same with the disk cache left alone: the screen's store, else a download.
    void setUncachedStamp(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);

private:
    explicit STButton(kit::Rect frame);
};
