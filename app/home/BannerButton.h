#pragma once
// The button of one special banner. In the banner row its slot (TopSpecialBannerButton) shows the
// banner's picture on it, tags it with the banner's index and wires it to the home screen. It is
// also a thumbnail of its own (see Thumbnail), placeholder "tokusyuu_no_image.png", with the id
// list of its row, whose loading members the banner row does not call:
//  - setUVIcon: nil hides the button and its view tagged 16; otherwise the picture from the
//    screen's store, the TVCache file or a download (written to both). No tag, no action.
//  - loadImageFromURLString, loadImageFromURL_String, loadImage: its own store alone; a picture it
//    holds shows at once, else the spinner turns while the store downloads it.
//  - getImageFromURLString: its own store's picture for the address, downloading it on a miss.
//  - loadImageFromURL: the given store's picture for the address, downloading it on a miss.
#include <memory>
#include <string>

#include "core/ui/Thumbnail.h"
#include "home/HomeRowTarget.h"
#include "ui/Button.h"

namespace kit {
class URL;
}

class BannerButton final : public Thumbnail<kit::Button>, public ThumbnailListIds {
public:
    static std::shared_ptr<BannerButton> create(kit::Rect frame = {});

    void setUVIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<HomeRowTarget>& mainView);
    void loadImageFromURLString(const std::string& url);
    void loadImageFromURL_String(const std::string& url);
    void loadImage(const kit::URL& url);
    std::shared_ptr<const kit::Image> getImageFromURLString(const std::string& url);
    static std::shared_ptr<const kit::Image> loadImageFromURL(const std::string& url,
                                                              const std::shared_ptr<ImageStore>& mainImageStore);

private:
    explicit BannerButton(kit::Rect frame);
};
