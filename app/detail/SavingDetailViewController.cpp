/*
 * Carries a picture save through download, decode, save and count. Each asynchronous step calls
 * back through a weak reference, so a screen that has gone away ignores the answer.
 * loadImageFromImageURL starts the download. didDownload decodes the picture and hands it to the
 * subclass's pictureDidArrive, and pictureSaveDidEnd counts a finished save through
 * sendDownloadCount, whose reply reaches DownLoadDidReceive. connection_ holds the one running
 * download and is cleared on finish, failure and stop. pictureFailed is the shared exit for a
 * failed download, decode or save.
 */
#include "detail/SavingDetailViewController.h"

#include "core/AppDelegate.h"
#include "core/GuestAllowance.h"
#include "core/SystemVersion.h"
#include "core/ui/LocalizedAlert.h"
#include "detail/PictureDownload.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/PhotoLibrary.h"
#include "ui/ProgressView.h"
#include "ui/TableView.h"

SavingDetailViewController::SavingDetailViewController(const DetailKind& kind, const SavingKind& saving)
    : DetailViewController(kind), saving_(saving) {}

// Before OS 6 there is no check and the save goes ahead. Only Restricted and Denied refuse, so a
// status not yet determined also proceeds.
bool SavingDetailViewController::photoAccessRefused() {
    if (!atLeastOS6()) return false;
    const auto status = kit::PhotoLibrary::authorizationStatus();
    if (status != kit::PhotoAuthorizationStatus::Restricted && status != kit::PhotoAuthorizationStatus::Denied)
        return false;
    showLocalizedAlert(saving_.accessRefusedTitle, saving_.accessRefusedMessage, "OK");
    return true;
}

// moreIndicator_ must already exist here, while the bar is optional. Example: a 300 x 50 button
// with a lift of 10 puts the spinner at (150, 15) and the bar at (150, 35).
void SavingDetailViewController::showBusyOn(kit::Button& button, double spinnerLift) {
    button.setEnabled(false);
    const kit::Rect bounds = button.bounds();
    moreIndicator_->setCenter({bounds.width() / 2, bounds.height() / 2 - spinnerLift});
    button.addSubview(moreIndicator_);
    if (progressBar_) {
        progressBar_->setCenter({bounds.width() / 2, bounds.height() / 2 + 10});
        button.addSubview(progressBar_);
    }
}

// The bar is reset to 0 so the next download's bar starts empty.
void SavingDetailViewController::hideProgressBar() {
    if (progressBar_) {
        progressBar_->removeFromSuperview();
        progressBar_->setProgress(0);
    }
    if (moreIndicator_) {
        moreIndicator_->stopAnimating();
        moreIndicator_->removeFromSuperview();
    }
    detailTable()->reloadData();
}

// The picture's download.

void SavingDetailViewController::loadImageFromImageURL(const std::string& address) {
    // The overlay gets this screen as its host, which is how its close button reaches
    // pushWPDownLoadViewCloseButton.
    if (auto app = AppDelegate::shared()) {
        app->showWallpaperDownloadView(true, strongSelf<DownloadOverlayHost>());
        if (saving_.overlaySpinsFromTheStart) app->showIndicator();
    }
    // An earlier download is cancelled before the new one replaces it in connection_, so only one
    // download is reporting at a time.
    if (connection_) connection_->cancel();
    // The callbacks hold the screen weakly, so a running download does not keep it alive.
    auto weak = weakSelf<SavingDetailViewController>();
    connection_ = PictureDownload::start(
        address, {.progress = [weak](double fraction) {
                      auto self = weak.lock();
                      if (self && self->progressBar_) self->progressBar_->setProgress(fraction);
                  },
                  .finished = [weak](const kit::Data& bytes) {
                      if (auto self = weak.lock()) self->didDownload(bytes);
                  },
                  .failed = [weak] {
                      if (auto self = weak.lock()) {
                          // connection_ is dropped before the failure path, so a later close or a
                          // new load does not cancel a download that has already ended.
                          self->connection_ = nullptr;
                          self->pictureFailed();
                      }
                  }});
}

// Bytes that arrive but do not decode into an image take the same failure path as a network
// failure.
void SavingDetailViewController::didDownload(const kit::Data& bytes) {
    connection_ = nullptr;
    if (auto image = kit::Image::imageWithData(bytes))
        pictureDidArrive(*image);
    else
        pictureFailed();
}

// The download is cancelled and dropped, so pictureDidArrive never runs for it, and the busy marks
// go before the confirmation alert.
void SavingDetailViewController::pushWPDownLoadViewCloseButton(kit::Button& /*sender*/) {
    removeDownloadOverlay();
    if (connection_) connection_->cancel();
    connection_ = nullptr;
    hideProgressBar();
    showLocalizedAlert("Confirmation", saving_.stoppedMessage, "OK");
}

// The message depends on the OS: from OS 6 it is saveFailedMessageFromOS6, before that
// saveFailedMessage.
void SavingDetailViewController::pictureFailed() {
    showLocalizedAlert(saving_.saveFailedTitle,
                       atLeastOS6() ? saving_.saveFailedMessageFromOS6 : saving_.saveFailedMessage, "OK");
    removeDownloadOverlay();
    hideProgressBar();
}

void SavingDetailViewController::removeDownloadOverlay() {
    if (auto app = AppDelegate::shared()) app->showWallpaperDownloadView(false, nullptr);
}

// The save: the overlay keeps its spinner, without its close button, until the count's answer.

void SavingDetailViewController::savePicture(const kit::Image& image) {
    // Both save paths share this one completion, so pictureSaveDidEnd handles the album save and
    // the camera-roll save alike.
    auto weak = weakSelf<SavingDetailViewController>();
    auto completion = [weak](const std::optional<kit::Error>& error) {
        if (auto self = weak.lock()) self->pictureSaveDidEnd(error);
    };
    if (atLeastOS6())
        kit::PhotoLibrary::saveImage(image, saving_.album, completion);
    else
        kit::PhotoLibrary::writeImageToSavedPhotosAlbum(image, completion);
}

// A save error ends in pictureFailed and nothing is counted. On success the close button is
// hidden, so the overlay cannot be dismissed while the count runs.
void SavingDetailViewController::pictureSaveDidEnd(const std::optional<kit::Error>& error) {
    if (error) {
        pictureFailed();
        return;
    }
    hideProgressBar();
    if (auto app = AppDelegate::shared()) app->hideCloseButton();
    sendDownloadCount();
}

// The download count.

void SavingDetailViewController::sendDownloadCount() {
    // Recording DownloadCount as the request in flight is what lets resendKindRequest recognise it
    // when the error panel asks to send it again. The record id is sent as a decimal string; for
    // example, 42 becomes "42".
    setNowSendAPI(Request::DownloadCount);
    sendAction(saving_.downloadCount, kit::Dict{{kind().idKey, std::to_string(recordID())}},
               &SavingDetailViewController::DownLoadDidReceive, &SavingDetailViewController::uVConnectionDidFailReceive);
}

// Whether the reply succeeded or not, the overlay is removed at the end.
void SavingDetailViewController::DownLoadDidReceive(const kit::Notification& n) {
    kit::Value analyzed;
    if (const kit::Dict* reply = succeededReply(n, analyzed)) {
        if (savedToAlbum()) showLocalizedAlert("Save is successful!", saving_.savedMessage, "OK");
        // Only a token_status of 0 lowers the guest allowance; any other value leaves it
        // unchanged.
        if ((*reply)["token_status"].integerValue() == 0) decrementGuestAllowance(kind().guestItem);
        detailTable()->reloadData();
    }
    removeDownloadOverlay();
}

// Answers false for any request other than DownloadCount. For DownloadCount it shows the overlay
// again with its close button hidden, matching the state after the save.
bool SavingDetailViewController::resendKindRequest(Request request) {
    if (request != Request::DownloadCount) return false;
    if (auto app = AppDelegate::shared()) {
        app->showWallpaperDownloadView(true, strongSelf<DownloadOverlayHost>());
        app->hideCloseButton();
    }
    sendDownloadCount();
    return true;
}

// Whenever a communication error has been shown, the download overlay is taken down.
void SavingDetailViewController::didShowCommunicationError() { removeDownloadOverlay(); }
