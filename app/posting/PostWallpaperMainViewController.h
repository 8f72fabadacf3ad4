#pragma once
// The wallpaper post form: a new wallpaper from the post tab's 640 x 960 or 640 x 1136 picture
// (Check_New_Post 1, with getWallpaperImage and postHeightCheck), or the edit of one of the user's
// wallpapers from its detail screen (Check_New_Post 0, with wallpaper; postHeightCheck 0). No gloss;
// square preview, narrowed to 51 x 91 points for a tall wallpaper. See PostFormViewController.
#include <cstdint>
#include <memory>

#include "core/UVWallpaper.h"
#include "posting/PostFormViewController.h"

class PostWallpaperMainViewController final : public PostFormViewController {
public:
    PostWallpaperMainViewController() : PostFormViewController(PostFormKind::wallpaper()) {}
    static std::shared_ptr<PostWallpaperMainViewController> create() {
        return std::make_shared<PostWallpaperMainViewController>();
    }

    const std::shared_ptr<UVWallpaper>& wallpaper() const { return wallpaper_; }
    void setWallpaper(std::shared_ptr<UVWallpaper> wallpaper) { wallpaper_ = std::move(wallpaper); }
    const std::shared_ptr<const kit::Image>& getWallpaperImage() const { return getIconImage(); }
    void setGetWallpaperImage(std::shared_ptr<const kit::Image> picture) { setGetIconImage(std::move(picture)); }
    int postHeightCheck() const { return postHeightCheck_; }
    void setPostHeightCheck(int height) { postHeightCheck_ = height; }

    void viewDidLoad() override;

protected:
    std::shared_ptr<UVContentRecord> editedItem() const override { return wallpaper_; }
    std::int64_t editedItemID() const override { return wallpaper_ ? wallpaper_->wp_id() : 0; }
    UVText editedItemDescription() const override { return wallpaper_ ? wallpaper_->wp_description() : UVText(); }
    UVText editedItemPicture() const override { return wallpaper_ ? wallpaper_->thumbnail() : UVText(); }
    int editedItemGross() const override { return 0; }

private:
    std::shared_ptr<UVWallpaper> wallpaper_;
    int postHeightCheck_ = 0;
};
