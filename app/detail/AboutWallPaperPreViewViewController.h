#pragma once
// A wallpaper full screen, the way it will look on the phone: bare, under the lock screen or
// behind the home screen's icons (the momentary switch "Under Lock", "Home", "Undisplayed"). It
// downloads the full picture itself with a bar (received / announced; empty without a length).
// A tap on the picture hides or shows the status and navigation bars; Close tells the delegate
// not to reload, then dismisses. A 4-inch device (model with "iPhone5", or none readable) or a
// picture above 960 pixels uses the tall wallpaper view; the mock-ups follow the device alone.
// A failed download stops the spinner and hides the bar; the picture stays empty.
#include <memory>
#include <string>

#include "detail/WallPaperPreViewDelegate.h"
#include "ui/ViewController.h"

namespace kit {
class ActivityIndicatorView;
class BarButtonItem;
class ImageView;
class ProgressView;
class SegmentedControl;
}  // namespace kit

class customScrollView;
class PictureDownload;

class AboutWallPaperPreViewViewController final : public kit::ViewController {
public:
    static constexpr int kPictureTag = 300;  // the scroll view holding the picture, for a person at the shell

    static std::shared_ptr<AboutWallPaperPreViewViewController> create();

    const std::string& imageURL() const { return imageURL_; }
    void setImageURL(std::string url) { imageURL_ = std::move(url); }
    int imageHeight() const { return imageHeight_; }
    void setImageHeight(int height) { imageHeight_ = height; }
    void setDelegate(std::weak_ptr<WallPaperPreViewDelegate> delegate) { delegate_ = std::move(delegate); }
    int device_mode() const { return device_mode_; }

    void pushBackButton(kit::BarButtonItem& sender);
    void pushPreviewButton(kit::SegmentedControl& sender);
    void touchesBegan();

    // Outlets.
    const std::shared_ptr<kit::ImageView>& previewImage() const { return previewImage_; }
    const std::shared_ptr<kit::ImageView>& PreviewImage_iphone5() const { return PreviewImage_iphone5_; }
    const std::shared_ptr<kit::ImageView>& IconPreviewImage() const { return IconPreviewImage_; }
    const std::shared_ptr<kit::ImageView>& IconPreviewImage_iphone5() const { return IconPreviewImage_iphone5_; }
    const std::shared_ptr<kit::ImageView>& RockPreviewImage() const { return RockPreviewImage_; }
    const std::shared_ptr<kit::ImageView>& RockPreviewImage_iphone5() const { return RockPreviewImage_iphone5_; }
    const std::shared_ptr<customScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::ProgressView>& progressBar() const { return progressBar_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return loadIndicator_; }
    const std::shared_ptr<kit::SegmentedControl>& SegButton() const { return SegButton_; }
    // The wallpaper view that serves, and the mock-ups in use.
    const std::shared_ptr<kit::ImageView>& wallpaperView() const;
    const std::shared_ptr<kit::ImageView>& homeOverlay() const;
    const std::shared_ptr<kit::ImageView>& lockOverlay() const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void didFinishLoading(const kit::Data& bytes);
    void didFail();

    std::string imageURL_;
    int imageHeight_ = 0;
    int device_mode_ = 0;
    std::weak_ptr<WallPaperPreViewDelegate> delegate_;
    std::shared_ptr<PictureDownload> connection_;

    std::shared_ptr<kit::ImageView> previewImage_;
    std::shared_ptr<kit::ImageView> PreviewImage_iphone5_;
    std::shared_ptr<kit::ImageView> IconPreviewImage_;
    std::shared_ptr<kit::ImageView> IconPreviewImage_iphone5_;
    std::shared_ptr<kit::ImageView> RockPreviewImage_;
    std::shared_ptr<kit::ImageView> RockPreviewImage_iphone5_;
    std::shared_ptr<customScrollView> scrollView_;
    std::shared_ptr<kit::ProgressView> progressBar_;
    std::shared_ptr<kit::ActivityIndicatorView> loadIndicator_;
    std::shared_ptr<kit::SegmentedControl> SegButton_;
};
