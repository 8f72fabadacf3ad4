#pragma once
// The wallpaper detail screen (see DetailViewController for what the detail screens share): the
// wallpaper's top row (WallPaperTopCell, 255 high), its related icons (rows 95 high; a related
// icon opens the icon page paging over them), the full-screen preview, and the save into the
// album "Tavelin 壁紙" as its main action. Callers set the paging hand-off, then the wallpaper,
// and push it. It also shows the centre button and the navigation bar when it appears, and skips
// the fetch once on its return from the preview.
//
// The save runs idle -> downloading (the overlay with its close button, the spinner and bar on
// the save button) -> saving (the overlay's spinner) -> reporting ("/wp/download", nowSendAPI 7)
// -> idle. A guest saves while the wallpaper allowance lasts; a report answered as a guest's
// lowers it. Stop cancels the download; a picture that does not download, decode or save gives
// the save-failure alert and nothing is reported; a failed report's Reload resends only the report.
#include <memory>

#include "core/UVWallpaper.h"
#include "core/ui/DownloadOverlayHost.h"
#include "detail/DetailViewController.h"
#include "detail/WallPaperPreViewDelegate.h"

namespace kit {
class ActivityIndicatorView;
class Image;
class ProgressView;
}  // namespace kit

class PictureDownload;

class AboutWallPaperViewController final : public DetailViewController,
                                           public WallPaperPreViewDelegate,
                                           public DownloadOverlayHost {
public:
    static constexpr const char* kAlbum = "Tavelin 壁紙";
    static constexpr int kSaveReportAPI = 7;

    AboutWallPaperViewController();
    static std::shared_ptr<AboutWallPaperViewController> create() {
        return std::make_shared<AboutWallPaperViewController>();
    }
    static const DetailKind& wallpaperKind();

    int wallpaperID() const { return itemID(); }
    void setWallpaperID(int id) { setItemID(id); }
    const std::shared_ptr<UVWallpaper>& wallpaper() const { return wallpaper_; }
    bool backFromPreview() const { return BackFromPreview_; }

    // A related icon, by its place in the wallpaper's related list.
    void ToSetPage(kit::Button& sender) override;
    // The picture: the preview, presented full screen.
    void pushExpensinoButton(kit::Button& sender);
    void NotReloadPage() override;

    // The save (AboutWallPaperViewControllerSave.cpp).
    void PushOK(kit::Button& sender) override;
    void loadImageFromImageURL(const std::string& address);
    void hideProgressBar();
    void pushWPDownLoadViewCloseButton(kit::Button& sender) override;
    void WPDownLoadDidReceive(const kit::Notification& n);
    const std::shared_ptr<kit::ProgressView>& progressBar() const { return progressBar_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& moreIndicator() const { return moreIndicator_; }

protected:
    void viewDidLoad() override;
    bool willFetchOnAppear() override;
    bool resendKindRequest(int nowSendAPI) override;
    void didShowCommunicationError() override;

private:
    std::shared_ptr<UVContentRecord> record() const override { return wallpaper_; }
    int recordID() const override { return wallpaper_ ? wallpaper_->wp_id() : 0; }
    int takeResult(const kit::Value& result) override;
    std::string descriptionText() const override;
    std::shared_ptr<kit::TableViewCell> topCell(kit::TableView& tableView) override;
    std::shared_ptr<kit::TableViewCell> relatedCell() override;
    double relatedRowHeight() const override { return 95; }
    void openEditForm() override;
    void shareToFacebook(const std::string& link) override;
    std::shared_ptr<kit::ViewController> makeCategoryList(std::shared_ptr<CategoryListQuery>& query) override;
    std::shared_ptr<kit::ViewController> makeTagList(std::shared_ptr<ContentSearchQuery>& query) override;

    // The save's steps.
    void showOnButton(kit::Button& button, double spinnerLift);
    void didDownload(const kit::Data& bytes);
    void didSave(const std::optional<kit::Error>& error);
    void sendDownloadReport();
    void showSaveFailure();
    void removeDownloadOverlay();

    std::shared_ptr<UVWallpaper> wallpaper_;
    bool BackFromPreview_ = false;
    std::shared_ptr<PictureDownload> connection_;
    std::shared_ptr<kit::ActivityIndicatorView> moreIndicator_;
    std::shared_ptr<kit::ProgressView> progressBar_;
};
