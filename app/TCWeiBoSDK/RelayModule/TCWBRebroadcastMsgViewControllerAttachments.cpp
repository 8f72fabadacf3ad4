// The composer's picture and location.
#include <cstdio>
#include <cstdlib>

#include "TCWeiBoSDK/RelayModule/TCWBRebroadcastMsgViewController.h"
#include "TCWeiBoSDK/RelayModule/UIImageRotate.h"
#include "foundation/RunLoop.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/Image.h"

namespace {

constexpr const char* kTakePicture = "拍照";
constexpr const char* kOpenAlbum = "打开相册";
constexpr const char* kSheetCancel = "取消";
constexpr double kSlideSeconds = 0.7;
// The thumbnail starts at x = -38 and rests at x = 5, so the slide moves it 43 points, its own
// width, with y and size unchanged.
constexpr kit::Rect kThumbnailStart{-38, -2, 43, 32};
constexpr kit::Rect kThumbnailFrame{5, -2, 43, 32};
constexpr kit::Rect kPreviewFrame{80, 16, 180, 180};

// The integer part of a coordinate written with "%f", as the service's text would read it.
long integerPartAsSent(double coordinate) {
    char text[64];
    // "%f" prints six decimals and strtol stops at the '.', so anything in (-1, 1) reads as 0: 0.7
    // gives "0.700000", which reads as 0, and -0.5 reads as 0 too.
    std::snprintf(text, sizeof text, "%f", coordinate);
    return std::strtol(text, nullptr, 10);
}

}  // namespace

// Picture.

void TCWBRebroadcastMsgViewController::pickImageBtnClick() {
    // Without a camera the sheet is skipped and the library opens at once; otherwise the sheet's
    // delegate tells this sheet apart by kCameraSheetTag.
    if (!kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::Camera)) {
        openImagePicker(kit::ImagePickerSourceType::PhotoLibrary);
        return;
    }
    auto sheet = kit::ActionSheet::create("", weakSelf<kit::ActionSheetDelegate>(), kSheetCancel, std::nullopt,
                                          {kTakePicture, kOpenAlbum});
    sheet->setTag(kCameraSheetTag);
    sheet->showInView(view());
}

void TCWBRebroadcastMsgViewController::openImagePicker(kit::ImagePickerSourceType source) {
    auto picker = kit::ImagePickerController::create();
    picker->setSourceType(source);
    picker->setDelegate(weakSelf<kit::ImagePickerControllerDelegate>());
    // Only a library picker is kept in imagePickerController_; a camera picker is only presented.
    if (source == kit::ImagePickerSourceType::PhotoLibrary) imagePickerController_ = picker;
    presentViewController(picker, true);
}

// The thumbnail, made and slid in when there is none yet.
void TCWBRebroadcastMsgViewController::attachPicture(std::shared_ptr<const kit::Image> picture) {
    // Only the first picture creates the thumbnail, slides it in and sets bImageLocal_; later
    // pictures reuse the same view and only swap its image.
    if (!viewImage_) {
        viewImage_ = AttachedPictureView::create(kThumbnailStart);
        viewImage_->setBackgroundColor(kit::Color::clear());
        viewImage_->setDelegate(weakSelf<AttachedPictureViewDelegate>());
        viewMidBase_->addSubview(viewImage_);
        bImageLocal_ = true;
        // The block captures the thumbnail itself, not the composer.
        kit::animate(kSlideSeconds, [thumbnail = viewImage_] { thumbnail->setFrame(kThumbnailFrame); });
    }
    imageReadyPost_ = std::move(picture);
    viewImage_->setAttachedImage(imageReadyPost_);
}

void TCWBRebroadcastMsgViewController::imagePickerControllerDidFinishPickingMediaWithInfo(kit::ImagePickerController&,
                                                                                         const kit::Dict& info) {
    const auto original = info[kit::kImagePickerOriginalImage].asImage();
    // The previous picture is dropped before the new one is attached.
    imageReadyPost_.reset();
    // The picture is redrawn upright first, so the thumbnail and the post get pixels already
    // oriented Up.
    if (original) attachPicture(rotateImage(original, original->imageOrientation()));
    sendButton_->setEnabled(true);
    dismissViewController(true);
}

void TCWBRebroadcastMsgViewController::imagePickerControllerDidCancel(kit::ImagePickerController&) {
    dismissViewController(true);
}

void TCWBRebroadcastMsgViewController::AttachedPictureViewClicked() {
    // The first tap creates and shows the preview and takes focus from the text view. Later taps
    // refresh its picture and toggle it, giving the text view focus exactly when the preview is
    // hidden.
    if (!ctrlimageView_) {
        ctrlimageView_ = AttachedPictureCtrlView::create(kPreviewFrame);
        ctrlimageView_->setDelegate(weakSelf<AttachedPictureCtrlViewDelegate>());
        viewDownBase_->addSubview(ctrlimageView_);
        ctrlimageView_->attachImage(imageReadyPost_);
        setTextViewIsFirstResponser(false);
        return;
    }
    ctrlimageView_->attachImage(imageReadyPost_);
    ctrlimageView_->setHidden(!ctrlimageView_->isHidden());
    setTextViewIsFirstResponser(ctrlimageView_->isHidden());
}

void TCWBRebroadcastMsgViewController::picCtrlViewDelBtnClicked() {
    // All picture state is cleared and both views are dropped, so the next attach builds and
    // slides in a new thumbnail. Send is disabled only if the text is empty too.
    bImageLocal_ = false;
    imageReadyPost_.reset();
    if (ctrlimageView_) ctrlimageView_->removeFromSuperview();
    ctrlimageView_.reset();
    if (viewImage_) viewImage_->removeFromSuperview();
    viewImage_.reset();
    if (textView_->text().empty()) sendButton_->setEnabled(false);
    setTextViewIsFirstResponser(true);
}

// Location.

void TCWBRebroadcastMsgViewController::positionBtnClicked() {
    // A false bShowPosition_ means a location is attached: this tap removes it and stops updates.
    // A true one means none is attached: this tap starts a search.
    if (!bShowPosition_) {
        locationManager_->stopUpdatingLocation();
        positionButton_->setImage(kit::Image::imageNamed("composedingwei.png"), kit::ControlStateNormal);
        myLocation_.reset();
        bShowPosition_ = true;
        return;
    }
    positionButton_->setHidden(true);
    loadingView_->setHidden(false);
    loadingView_->startAnimating();
    locationManager_->startUpdatingLocation();
    const std::weak_ptr<TCWBRebroadcastMsgViewController> weak = strongSelf<TCWBRebroadcastMsgViewController>();
    // Only one timeout is pending, however often the button is tapped; the weak pointer keeps the
    // timer from holding the composer alive.
    if (locationTimer_) locationTimer_->invalidate();
    locationTimer_ = kit::Timer::createSingleShot(kLocationSeconds, [weak] {
        if (auto composer = weak.lock()) composer->stopLoading();
    });
}

void TCWBRebroadcastMsgViewController::stopLoading() {
    loadingView_->stopAnimating();
    loadingView_->setHidden(true);
    positionButton_->setHidden(false);
    // Without a fix the icon stays as it was and bShowPosition_ stays true, so the next tap
    // searches again.
    if (!myLocation_) return;
    positionButton_->setImage(kit::Image::imageNamed("composedingweihover.png"), kit::ControlStateNormal);
    bShowPosition_ = false;
}

void TCWBRebroadcastMsgViewController::locationManagerDidUpdateToLocation(kit::LocationManager&,
                                                                         const kit::Location& location,
                                                                         const std::optional<kit::Location>&) {
    // The first fix is always taken; after that the smaller horizontalAccuracy wins: a 65 m fix
    // replaces a 100 m one, a 120 m fix does not.
    if (!myLocation_ || location.horizontalAccuracy < myLocation_->horizontalAccuracy) myLocation_ = location;
}

std::optional<TCWBEngine::Location> TCWBRebroadcastMsgViewController::locationToSend() const {
    const double longitude = myLocation_ ? myLocation_->longitude : 0;
    const double latitude = myLocation_ ? myLocation_->latitude : 0;
    // With no fix both values are 0, so nothing is sent. Either integer part alone being nonzero
    // is enough: (0.5, 0.3) gives nullopt, while (116.4, 0.3) is sent.
    if (integerPartAsSent(longitude) == 0 && integerPartAsSent(latitude) == 0) return std::nullopt;
    return TCWBEngine::Location{longitude, latitude};
}
