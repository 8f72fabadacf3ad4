// The wallpaper's save: download with progress, the album save, and the download report.
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/GuestAllowance.h"
#include "core/Localized.h"
#include "core/UVConnection.h"
#include "detail/AboutWallPaperViewController.h"
#include "detail/PictureDownload.h"
#include "foundation/Device.h"
#include "services/Analytics.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/PhotoLibrary.h"
#include "ui/ProgressView.h"
#include "ui/TableView.h"

namespace {

bool fromOS6() { return kit::Device::current().systemMajorVersion() >= 6; }

void showOK(const std::string& title, const std::string& message) {
    kit::AlertView::create(title, message, {}, "OK")->show();
}

}  // namespace

void AboutWallPaperViewController::PushOK(kit::Button& sender) {
    if (fromOS6()) {
        const auto status = kit::PhotoLibrary::authorizationStatus();
        if (status == kit::PhotoAuthorizationStatus::Restricted || status == kit::PhotoAuthorizationStatus::Denied) {
            showOK(localized("Your access to Photo Album is not permitted."),
                   localized("In order to save images, you need to turn the Tavelin setting on, going from 'Setting,' "
                             "'Privacy,' and 'Photo.'"));
            return;
        }
    }
    kit::Analytics::tagEvent(kind().mainEvent);
    if (!isDataSet()) return;
    if (isLogin()) {
        showOnButton(sender, 3);
    } else if (!canDL()) {
        showAlert(localized("Error"), localized("To download this wallpaper, you need to login/register."),
                  kInformationAlertTag);
        return;
    } else {
        showAlert(localized("Confirmation"),
                  localized("Once you register as a member/log-in, you will be able to download wallpapers without "
                            "limitation."),
                  kInformationAlertTag);
        showOnButton(sender, 0);
    }
    loadImageFromImageURL(wallpaper_->wp_url().value_or(""));
}

// The button is disabled and carries the spinner (`spinnerLift` above its middle) and the bar.
void AboutWallPaperViewController::showOnButton(kit::Button& button, double spinnerLift) {
    button.setEnabled(false);
    const kit::Rect frame = button.frame();
    moreIndicator_->setCenter({frame.width() / 2, frame.height() / 2 - spinnerLift});
    moreIndicator_->startAnimating();
    progressBar_->setCenter({frame.width() / 2, frame.height() / 2 + 10});
    button.addSubview(moreIndicator_);
    button.addSubview(progressBar_);
}

void AboutWallPaperViewController::loadImageFromImageURL(const std::string& address) {
    if (auto app = AppDelegate::shared()) app->showWallpaperDownloadView(true, strongSelf<DownloadOverlayHost>());
    auto weak = weakSelf<AboutWallPaperViewController>();
    connection_ = PictureDownload::start(
        address, {.progress = [weak](double fraction) {
                      if (auto self = weak.lock()) self->progressBar_->setProgress(fraction);
                  },
                  .finished = [weak](const kit::Data& bytes) {
                      if (auto self = weak.lock()) self->didDownload(bytes);
                  },
                  .failed = [weak] {
                      if (auto self = weak.lock()) {
                          self->connection_ = nullptr;
                          self->showSaveFailure();
                          self->hideProgressBar();
                      }
                  }});
}

void AboutWallPaperViewController::didDownload(const kit::Data& bytes) {
    connection_ = nullptr;
    auto image = kit::Image::imageWithData(bytes);
    if (image) {
        if (auto app = AppDelegate::shared()) app->hideCloseButton();
        auto weak = weakSelf<AboutWallPaperViewController>();
        auto completion = [weak](const std::optional<kit::Error>& error) {
            if (auto self = weak.lock()) self->didSave(error);
        };
        if (fromOS6())
            kit::PhotoLibrary::saveImage(*image, kAlbum, completion);
        else
            kit::PhotoLibrary::writeImageToSavedPhotosAlbum(*image, completion);
    } else {
        showSaveFailure();
    }
    hideProgressBar();
}

void AboutWallPaperViewController::didSave(const std::optional<kit::Error>& error) {
    if (error) {
        showSaveFailure();
        if (!fromOS6()) hideProgressBar();
        return;
    }
    hideProgressBar();
    sendDownloadReport();
}

void AboutWallPaperViewController::sendDownloadReport() {
    setNowSendAPI(kSaveReportAPI);
    UVConnection::instance().sendRequest<AboutWallPaperViewController>(
        AppSettings::shared().apiURL("/wp/download"), kit::Dict{{kind().idKey, std::to_string(recordID())}},
        strongSelf<AboutWallPaperViewController>(), &AboutWallPaperViewController::WPDownLoadDidReceive,
        "WPDownLoadDidReceive", &AboutWallPaperViewController::uVConnectionDidFailReceive, "WPDownLoadDidReceivesError");
}

void AboutWallPaperViewController::hideProgressBar() {
    progressBar_->removeFromSuperview();
    progressBar_->setProgress(0);
    moreIndicator_->stopAnimating();
    moreIndicator_->removeFromSuperview();
    detailTable()->reloadData();
}

// The picture did not download, decode or save: said in the words of the OS version.
void AboutWallPaperViewController::showSaveFailure() {
    showOK(localized("Failed to save the wallpaper."),
           fromOS6() ? localized("Please make sure the Tavelin setting is on by going from 'Setting,' 'Privacy,' and "
                                 "'Photo' or check the communication status before trying it")
                     : localized("Please try again after you check the connection status."));
    removeDownloadOverlay();
}

void AboutWallPaperViewController::removeDownloadOverlay() {
    if (auto app = AppDelegate::shared()) app->showWallpaperDownloadView(false, nullptr);
}

void AboutWallPaperViewController::pushWPDownLoadViewCloseButton(kit::Button& /*sender*/) {
    removeDownloadOverlay();
    if (connection_) connection_->cancel();
    connection_ = nullptr;
    hideProgressBar();
    kit::AlertView::create(localized("Confirmation"), localized("stop saving wallpapers."), {}, "OK")->show();
}

void AboutWallPaperViewController::WPDownLoadDidReceive(const kit::Notification& n) {
    kit::Value analyzed;
    if (const kit::Dict* reply = succeededReply(n, analyzed)) {
        showOK(localized("Save is successful!"), localized("Wallpaper saved on camera roll."));
        if ((*reply)["token_status"].intValue() == 0) decrementGuestAllowance(GuestItem::Wallpaper);
        detailTable()->reloadData();
    }
    removeDownloadOverlay();
}

void AboutWallPaperViewController::didShowCommunicationError() { removeDownloadOverlay(); }

bool AboutWallPaperViewController::resendKindRequest(int nowSendAPI) {
    if (nowSendAPI != kSaveReportAPI) return false;
    if (auto app = AppDelegate::shared()) {
        app->showWallpaperDownloadView(true, strongSelf<DownloadOverlayHost>());
        app->hideCloseButton();
    }
    sendDownloadReport();
    return true;
}
