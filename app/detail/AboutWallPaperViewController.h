#pragma once
// The wallpaper detail screen (see DetailViewController for what the detail screens share): the
// wallpaper's top row (WallPaperTopCell, 255 high), its related icons (rows 95 high; a related
// icon opens the icon page paging over them), the full-screen preview, and the save into the
// album "Tavelin 壁紙" as its main action. Callers set the paging hand-off, then the wallpaper,
// and push it. It also shows the centre button and the navigation bar when it appears, and skips
// the fetch once on its return from the preview.
//
// The save (SavingDetailViewController) runs idle -> downloading (the overlay with its close
// button, the spinner and bar on the save button) -> saving (the overlay's spinner) -> reporting
// ("/wp/download") -> idle. A guest saves while the wallpaper allowance lasts.
#include <cstdint>
#include <memory>

#include "core/UVWallpaper.h"
#include "detail/SavingDetailViewController.h"
#include "detail/WallPaperPreViewDelegate.h"

class AboutWallPaperViewController final : public SavingDetailViewController, public WallPaperPreViewDelegate {
public:
    static constexpr const char* kAlbum = "Tavelin 壁紙";

    AboutWallPaperViewController();
    static std::shared_ptr<AboutWallPaperViewController> create() {
        return std::make_shared<AboutWallPaperViewController>();
    }
    static const DetailKind& wallpaperKind();
    static const SavingKind& wallpaperSaving();

    std::int64_t wallpaperID() const { return itemID(); }
    void setWallpaperID(std::int64_t id) { setItemID(id); }
    const std::shared_ptr<UVWallpaper>& wallpaper() const { return wallpaper_; }
    bool backFromPreview() const { return BackFromPreview_; }

    // A related icon, by its place in the wallpaper's related list.
    void ToSetPage(kit::Button& sender) override;
    // The picture: the preview, presented full screen.
    void pushExpensinoButton(kit::Button& sender);
    void NotReloadPage() override;

    // The save (AboutWallPaperViewControllerSave.cpp).
    void PushOK(kit::Button& sender) override;

protected:
    void viewDidLoad() override;
    bool willFetchOnAppear() override;

private:
    std::shared_ptr<UVContentRecord> record() const override { return wallpaper_; }
    std::int64_t recordID() const override { return wallpaper_ ? wallpaper_->wp_id() : 0; }
    std::int64_t takeResult(const kit::Value& result) override;
    std::string descriptionText() const override;
    std::shared_ptr<kit::TableViewCell> topCell(kit::TableView& tableView) override;
    std::shared_ptr<kit::TableViewCell> relatedCell() override;
    double relatedRowHeight() const override { return 95; }
    void openEditForm() override;
    void shareToFacebook(const std::string& link) override;
    std::shared_ptr<kit::ViewController> makeCategoryList(std::shared_ptr<CategoryListQuery>& query) override;
    std::shared_ptr<kit::ViewController> makeTagList(std::shared_ptr<ContentSearchQuery>& query) override;

    void pictureDidArrive(const kit::Image& image) override;

    std::shared_ptr<UVWallpaper> wallpaper_;
    bool BackFromPreview_ = false;
};
