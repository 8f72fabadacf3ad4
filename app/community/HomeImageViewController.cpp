/*
 * Builds its views in code, starts the download in viewDidLoad and hands the bytes to whichever of
 * two image views pictureView picks from imageHeight_. viewDidLoad reads both imageURL_ and
 * imageHeight_, so both must be set before the view loads. While the viewer shows, it hides the
 * login menu and the tab bar. On leaving, it shows the centre button again and restores the bars
 * darkened at load.
 */
#include "community/HomeImageViewController.h"

#include "core/AppDelegate.h"
#include "core/Localized.h"
#include "core/ui/CenterButton.h"
#include "detail/PictureDownload.h"
#include "detail/PictureViewerBars.h"
#include "detail/customScrollView.h"
#include "ui/BarButtonItem.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressView.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"

std::shared_ptr<HomeImageViewController> HomeImageViewController::create() {
    return std::shared_ptr<HomeImageViewController>(new HomeImageViewController());
}

void HomeImageViewController::loadView() {
    // The tap handler holds the viewer weakly, so the root view does not keep its own controller
    // alive. A tap after the viewer is gone does nothing.
    auto root = makeViewerRootView(kit::Rect(0, 0, 320, 568), [weak = weakSelf<HomeImageViewController>()] {
        if (auto viewer = weak.lock()) viewer->touchesBegan();
    });
    setView(root);
    scrollView_ = customScrollView::create(kit::Rect(0, 0, 320, 568));
    // There are two image views, 320 x 480 and 320 x 568, both at the origin; viewDidLoad hides
    // the one that pictureView does not pick.
    previewImage_ = kit::ImageView::create(kit::Rect(0, 0, 320, 480));
    previewImage_iphone5_ = kit::ImageView::create(kit::Rect(0, 0, 320, 568));
    scrollView_->addSubview(previewImage_);
    scrollView_->addSubview(previewImage_iphone5_);
    root->addSubview(scrollView_);
    progressBar_ = kit::ProgressView::create(kit::ProgressViewStyle::Bar);
    progressBar_->setFrame(kit::Rect(60, 300, 200, 9));
    root->addSubview(progressBar_);
}

void HomeImageViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    progressBar_->setProgress(0);
    setWantsFullScreenLayout(true);
    setTitle(localized("Expanding Capture"));
    darkenViewerBars(*this);
    (pictureView() == previewImage_ ? previewImage_iphone5_ : previewImage_)->setHidden(true);
    // The content size is the taller view's 320 x 568, whichever view is showing.
    scrollView_->setContentSize(previewImage_iphone5_->frame().size);
    scrollView_->flashScrollIndicators();

    // The running connection holds the download, whose handlers hold the viewer: a closed viewer
    // still takes its picture, then goes.
    auto self = strongSelf<HomeImageViewController>();
    PictureDownload::start(imageURL_, {.progress = [self](double fraction) { self->progressBar_->setProgress(fraction); },
                                       .finished = [self](const kit::Data& bytes) { self->didFinishLoading(bytes); },
                                       .failed = {}});
    previewImage_->setUserInteractionEnabled(true);
    previewImage_->setMultipleTouchEnabled(true);

    navigationItem().setLeftBarButtonItem(kit::BarButtonItem::create(
        localized("Close"), kit::BarButtonItemStyle::Plain, self, &HomeImageViewController::pushBackButton));
}

void HomeImageViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    if (auto app = AppDelegate::shared()) {
        app->dispLoginMenu(false);
        app->setMainView(nullptr);
    }
}

void HomeImageViewController::viewDidAppear(bool animated) {
    UVBaseViewController::viewDidAppear(animated);
    if (auto tabs = tabBarController(); tabs && tabs->tabBar()) tabs->tabBar()->setHidden(true);
}

void HomeImageViewController::viewWillDisappear(bool animated) {
    UVBaseViewController::viewWillDisappear(animated);
    setCenterButtonHidden(false);
    restoreViewerBars(*this);
}

const std::shared_ptr<kit::ImageView>& HomeImageViewController::pictureView() const {
    return imageHeight_ > kTallPicture ? previewImage_iphone5_ : previewImage_;
}

void HomeImageViewController::didFinishLoading(const kit::Data& bytes) {
    progressBar_->setHidden(true);
    // pictureView is chosen again here, so imageHeight_ has to stay as it was at load. Otherwise
    // the picture would go to the view hidden in viewDidLoad.
    pictureView()->setImage(kit::Image::imageForShowing(bytes, kit::kScreenPixels));
}

void HomeImageViewController::pushBackButton(kit::BarButtonItem& /*sender*/) { dismissViewController(true); }

void HomeImageViewController::touchesBegan() { toggleViewerBars(*this); }
