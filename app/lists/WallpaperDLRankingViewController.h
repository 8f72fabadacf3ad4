#pragma once
// The wallpaper download ranking (weekly and monthly).
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class WallpaperDLRankingViewController final : public UVBaseViewController {
public:
    WallpaperDLRankingViewController() { setTitle(kit::Bundle::main().localizedString("Download ranking")); }
    static std::shared_ptr<WallpaperDLRankingViewController> create() { return std::make_shared<WallpaperDLRankingViewController>(); }
};
