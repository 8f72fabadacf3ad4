#pragma once
// One home-screen capture at full size, titled "Expanding Capture", presented by a user page inside
// its own navigation controller. It downloads the picture itself with a bar (received / announced;
// empty without a length) and shows it in `_previewImage`, or in the taller `_previewImage_iphone5`
// for a capture above 960 pixels, on a scroll view that passes touches on: a tap hides or shows the
// status and navigation bars. "Close" dismisses it; the download runs to its end regardless, the
// viewer kept alive by it. A failed download shows nothing and leaves the bar where it was.
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"

namespace kit {
class BarButtonItem;
class ImageView;
class ProgressView;
}  // namespace kit

class customScrollView;

class HomeImageViewController final : public UVBaseViewController {
public:
    static constexpr int kTallPicture = 960;  // pixels; above it the taller view shows the capture

    static std::shared_ptr<HomeImageViewController> create();

    const std::string& imageURL() const { return imageURL_; }
    void setImageURL(std::string url) { imageURL_ = std::move(url); }
    int imageHeight() const { return imageHeight_; }
    void setImageHeight(int height) { imageHeight_ = height; }

    void pushBackButton(kit::BarButtonItem& sender);
    void touchesBegan();

    // Outlets.
    const std::shared_ptr<kit::ImageView>& previewImage() const { return previewImage_; }
    const std::shared_ptr<kit::ImageView>& previewImage_iphone5() const { return previewImage_iphone5_; }
    const std::shared_ptr<customScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::ProgressView>& progressBar() const { return progressBar_; }
    // The view that shows the capture.
    const std::shared_ptr<kit::ImageView>& pictureView() const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    HomeImageViewController() = default;
    void didFinishLoading(const kit::Data& bytes);

    std::string imageURL_;
    int imageHeight_ = 0;

    std::shared_ptr<kit::ImageView> previewImage_;
    std::shared_ptr<kit::ImageView> previewImage_iphone5_;
    std::shared_ptr<customScrollView> scrollView_;
    std::shared_ptr<kit::ProgressView> progressBar_;
};
