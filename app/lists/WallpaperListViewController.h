#pragma once
// The paged grid of wallpapers from "%@/wp/search" (see ContentGridViewController).
#include <memory>

#include "lists/ContentGridViewController.h"

class WallpaperListViewController final : public ContentGridViewController<WallpaperGridKind> {
public:
    static std::shared_ptr<WallpaperListViewController> create() { return std::make_shared<WallpaperListViewController>(); }

    void ToWPSetPage(kit::Button& sender) override { openItem(sender); }
};
