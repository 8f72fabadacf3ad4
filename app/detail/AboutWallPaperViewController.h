#pragma once
// The wallpaper detail screen: the wallpaper of `wallpaperID`, with previous and next over the
// list it came from.
// A stand-in until that screen is built: its title and what it is given.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "detail/DetailPagingHandOff.h"
#include "foundation/Bundle.h"

class AboutWallPaperViewController final : public UVBaseViewController, public DetailPagingHandOff {
public:
    AboutWallPaperViewController() { setTitle(kit::Bundle::main().localizedString("Wallpaper")); }
    static std::shared_ptr<AboutWallPaperViewController> create() {
        return std::make_shared<AboutWallPaperViewController>();
    }

    int wallpaperID() const { return wallpaperID_; }
    void setWallpaperID(int id) { wallpaperID_ = id; }

private:
    int wallpaperID_ = 0;
};
