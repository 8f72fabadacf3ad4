/*
 * Builds the full-screen wallpaper preview in code, then downloads the picture itself into one of
 * two picture views. loadView stacks a short and a tall picture view and four mock-up views in a
 * scroll view. viewDidLoad hides the mock-ups and the unused picture view, starts the download,
 * and sets up Close and the three-way switch. The download callbacks hold only a weak reference,
 * and connection_ keeps the download alive until it finishes or fails. imageURL_ and imageHeight_
 * must be set before the view loads, because viewDidLoad reads both.
 */
#include "detail/AboutWallPaperPreViewViewController.h"

#include "core/AppDelegate.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "detail/PictureDownload.h"
#include "detail/PictureViewerBars.h"
#include "detail/customScrollView.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressView.h"
#include "ui/SegmentedControl.h"

namespace {

// Without an image name the view starts empty; the picture views get their image from the
// download.
std::shared_ptr<kit::ImageView> imageView(kit::Rect frame, const char* image = nullptr) {
    auto view = kit::ImageView::create(frame);
    if (image) view->setImage(kit::Image::imageNamed(image));
    return view;
}

}  // namespace

std::shared_ptr<AboutWallPaperPreViewViewController> AboutWallPaperPreViewViewController::create() {
    return std::shared_ptr<AboutWallPaperPreViewViewController>(new AboutWallPaperPreViewViewController());
}

void AboutWallPaperPreViewViewController::loadView() {
    // The tap callback captures a weak reference, so the root view does not keep this controller
    // alive; a tap after the controller is gone does nothing.
    auto root = makeViewerRootView(kit::Rect(0, 0, 320, 568), [weak = weakSelf<AboutWallPaperPreViewViewController>()] {
        if (auto preview = weak.lock()) preview->touchesBegan();
    });
    setView(root);
    scrollView_ = customScrollView::create(kit::Rect(0, 0, 320, 568));
    scrollView_->setTag(kPictureTag);
    // Each view comes in a 320x480 and a 320x568 variant; device_mode_ and imageHeight_ decide in
    // viewDidLoad which one serves.
    previewImage_ = imageView(kit::Rect(0, 0, 320, 480));
    PreviewImage_iphone5_ = imageView(kit::Rect(0, 0, 320, 568));
    IconPreviewImage_ = imageView(kit::Rect(0, 0, 320, 480), "preview_home.png");
    IconPreviewImage_iphone5_ = imageView(kit::Rect(0, 0, 320, 568), "preview_home_iphone5.png");
    RockPreviewImage_ = imageView(kit::Rect(0, 0, 320, 480), "preview_lock.png");
    RockPreviewImage_iphone5_ = imageView(kit::Rect(0, 0, 320, 568), "preview_lock_iphone5.png");
    for (const auto& view : {previewImage_, PreviewImage_iphone5_, IconPreviewImage_, IconPreviewImage_iphone5_,
                             RockPreviewImage_, RockPreviewImage_iphone5_})
        scrollView_->addSubview(view);
    root->addSubview(scrollView_);
    progressBar_ = kit::ProgressView::create(kit::ProgressViewStyle::Bar);
    // At 200 wide and x 60, the bar has 60 on each side of the 320-wide screen, so it is centred
    // under the spinner at x 160.
    progressBar_->setFrame(kit::Rect(60, 300, 200, 9));
    loadIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    loadIndicator_->setCenter({160, 270});
    root->addSubview(progressBar_);
    root->addSubview(loadIndicator_);
}

void AboutWallPaperPreViewViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    setWantsFullScreenLayout(true);
    darkenViewerBars(*this);

    // All mock-ups start hidden; only pushPreviewButton shows one.
    for (const auto& overlay : {IconPreviewImage_, IconPreviewImage_iphone5_, RockPreviewImage_, RockPreviewImage_iphone5_})
        overlay->setHidden(true);
    progressBar_->setProgress(0);

    const std::string model = getDeviceModel();
    // A model name containing iPhone5, or no model read at all, gives mode 1. The next line hides
    // whichever picture view wallpaperView does not return, so it must run after device_mode_ is
    // set.
    device_mode_ = model.empty() || model.find("iPhone5") != std::string::npos ? 1 : 0;
    (wallpaperView() == previewImage_ ? PreviewImage_iphone5_ : previewImage_)->setHidden(true);

    // The content is always sized to the tall 320x568 view, whatever the mode.
    scrollView_->setContentSize(PreviewImage_iphone5_->frame().size);
    scrollView_->flashScrollIndicators();

    loadIndicator_->startAnimating();
    auto weak = weakSelf<AboutWallPaperPreViewViewController>();
    // Progress goes straight to the bar; finishing and failing both end by clearing connection_.
    connection_ = PictureDownload::start(
        imageURL_, {.progress = [weak](double fraction) {
                        if (auto self = weak.lock()) self->progressBar_->setProgress(fraction);
                    },
                    .finished = [weak](const kit::Data& bytes) {
                        if (auto self = weak.lock()) self->didFinishLoading(bytes);
                    },
                    .failed = [weak] {
                        if (auto self = weak.lock()) self->didFail();
                    }});
    previewImage_->setUserInteractionEnabled(true);
    PreviewImage_iphone5_->setUserInteractionEnabled(true);

    navigationItem().setLeftBarButtonItem(kit::BarButtonItem::create(
        localized("Close"), kit::BarButtonItemStyle::Plain, strongSelf<AboutWallPaperPreViewViewController>(),
        &AboutWallPaperPreViewViewController::pushBackButton));
    SegButton_ = kit::SegmentedControl::create({localized("Under Lock"), localized("Home"), localized("Undisplayed")});
    SegButton_->setSegmentedControlStyle(kit::SegmentedControlStyle::Bar);
    SegButton_->setMomentary(true);
    SegButton_->setFrame(kit::Rect(0, 0, 220, 30));
    SegButton_->addTarget(strongSelf<AboutWallPaperPreViewViewController>(),
                          &AboutWallPaperPreViewViewController::pushPreviewButton, kit::ControlEventValueChanged);
    auto item = kit::BarButtonItem::create("");
    item->setCustomView(SegButton_);
    navigationItem().setRightBarButtonItem(item);
}

void AboutWallPaperPreViewViewController::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    if (auto app = AppDelegate::shared()) {
        app->dispLoginMenu(false);
        app->setMainView(nullptr);
    }
}

void AboutWallPaperPreViewViewController::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    restoreViewerBars(*this);
}

const std::shared_ptr<kit::ImageView>& AboutWallPaperPreViewViewController::wallpaperView() const {
    // The tall view serves in mode 1 or when the picture is over 960 high: in mode 0, a 1136-high
    // picture gets the tall view and a picture exactly 960 high gets the short one. The mock-ups
    // follow the device alone, so that first case pairs a tall picture with short mock-ups.
    return device_mode_ == 1 || imageHeight_ > 960 ? PreviewImage_iphone5_ : previewImage_;
}

const std::shared_ptr<kit::ImageView>& AboutWallPaperPreViewViewController::homeOverlay() const {
    return device_mode_ == 1 ? IconPreviewImage_iphone5_ : IconPreviewImage_;
}

const std::shared_ptr<kit::ImageView>& AboutWallPaperPreViewViewController::lockOverlay() const {
    return device_mode_ == 1 ? RockPreviewImage_iphone5_ : RockPreviewImage_;
}

void AboutWallPaperPreViewViewController::didFinishLoading(const kit::Data& bytes) {
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
    progressBar_->setHidden(true);
    // The picture lands only in the view that serves; the other view stays hidden and empty.
    wallpaperView()->setImage(kit::Image::imageForShowing(bytes, kit::kScreenPixels));
    connection_ = nullptr;
}

void AboutWallPaperPreViewViewController::didFail() {
    // A failure shows no alert: the spinner and bar go away and the picture view stays empty.
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
    progressBar_->setHidden(true);
    connection_ = nullptr;
}

void AboutWallPaperPreViewViewController::pushBackButton(kit::BarButtonItem& /*sender*/) {
    // The delegate is told first, so on its next appearance the detail screen skips its fetch; the
    // reference is weak, so a delegate that is gone is skipped.
    if (auto delegate = delegate_.lock()) delegate->NotReloadPage();
    dismissViewController(true);
}

void AboutWallPaperPreViewViewController::pushPreviewButton(kit::SegmentedControl& sender) {
    // Segment 0 shows only the lock mock-up, 1 only the home mock-up, and 2 neither; the other
    // size's mock-ups stay hidden from viewDidLoad.
    const int segment = sender.selectedSegmentIndex();
    homeOverlay()->setHidden(segment != 1);
    lockOverlay()->setHidden(segment != 0);
}

void AboutWallPaperPreViewViewController::touchesBegan() { toggleViewerBars(*this); }
