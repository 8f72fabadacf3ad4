// The stamp's use: the Use sheet's three ways, the picture's download under the overlay, and the
// download count that follows a use that went through.
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/GuestAllowance.h"
#include "core/Localized.h"
#include "core/UVConnection.h"
#include "detail/AboutStampViewController.h"
#include "foundation/Device.h"
#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/PhotoLibrary.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace {

// An alert without a delegate; "OK" stays as it is, other buttons are localized.
void showPlainAlert(const char* title, const char* message, const std::string& button) {
    kit::AlertView::create(localized(title), localized(message), {}, button == "OK" ? button : localized(button.c_str()))
        ->show();
}

bool atLeastOS6() { return kit::Device::current().systemMajorVersion() >= 6; }

}  // namespace

void AboutStampViewController::kindSheetClicked(kit::ActionSheet& sheet, int buttonIndex) {
    if (sheet.tag() != kUseSheetTag || buttonIndex < kOtherApplications || buttonIndex > kAttachToMail) return;
    const auto access = kit::PhotoLibrary::authorizationStatus();
    if (buttonIndex == kSaveToAlbum && atLeastOS6() &&
        (access == kit::PhotoAuthorizationStatus::Restricted || access == kit::PhotoAuthorizationStatus::Denied)) {
        showPlainAlert("フォトアルバムへのアクセスが許可されていません",
                       "画像を保存するには、端末の「設定」→「プライバシー」→「写真」からTavelinの設定を”オン”にする必要があります",
                       "OK");
        return;
    }
    showUseButtonBusy();
    useType_ = buttonIndex;
    loadImageFromImageURL(stamp() ? stamp()->st_url().value_or("") : "");
}

// The Use button disabled, with the (still) indicator at its centre.
void AboutStampViewController::showUseButtonBusy() {
    auto button = useButton_.lock();
    if (!button) return;
    button->setEnabled(false);
    const kit::Rect bounds = button->bounds();
    moreIndicator_->setCenter({bounds.width() / 2, bounds.height() / 2});
    button->addSubview(moreIndicator_);
}

// The picture's download.

void AboutStampViewController::loadImageFromImageURL(const std::string& url) {
    if (auto app = AppDelegate::shared()) {
        app->showWallpaperDownloadView(true, strongSelf<DownloadOverlayHost>());
        app->showIndicator();
    }
    if (connection_) connection_->cancel();
    connection_.reset();
    const auto address = kit::URL::parse(url);
    if (!address) {
        endConnection();
        removeOverlay();
        hideProgressBar();
        showSaveFailure();
        return;
    }
    connection_ = kit::URLConnection::start(kit::URLRequest{.url = *address}, strongSelf<kit::URLConnectionDelegate>());
}

void AboutStampViewController::connectionDidReceiveResponse(kit::URLConnection& connection,
                                                            const kit::URLResponse& /*response*/) {
    if (&connection == connection_.get()) async_data_.clear();
}

void AboutStampViewController::connectionDidReceiveData(kit::URLConnection& connection, kit::Data data) {
    if (&connection == connection_.get()) async_data_.insert(async_data_.end(), data.begin(), data.end());
}

void AboutStampViewController::connectionDidFinishLoading(kit::URLConnection& connection) {
    if (&connection != connection_.get()) return;
    const auto image = kit::Image::imageWithData(async_data_);
    endConnection();
    if (!image) {
        showSaveFailure();
        removeOverlay();
        hideProgressBar();
    } else {
        use(*image);
    }
    detailTable()->reloadData();
}

// A picture that cannot be fetched says so; nothing is counted.
void AboutStampViewController::connectionDidFailWithError(kit::URLConnection& connection, const kit::Error& /*error*/) {
    if (&connection != connection_.get()) return;
    endConnection();
    removeOverlay();
    hideProgressBar();
    showSaveFailure();
}

void AboutStampViewController::endConnection() {
    connection_.reset();
    async_data_.clear();
}

void AboutStampViewController::pushWPDownLoadViewCloseButton(kit::Button& /*sender*/) {
    removeOverlay();
    if (connection_) connection_->cancel();
    endConnection();
    hideProgressBar();
    showPlainAlert("Confirmation", "スタンプの保存がキャンセルされました", "OK");
}

void AboutStampViewController::hideProgressBar() {
    if (moreIndicator_) moreIndicator_->removeFromSuperview();
    detailTable()->reloadData();
}

void AboutStampViewController::removeOverlay() {
    if (auto app = AppDelegate::shared()) app->showWallpaperDownloadView(false, nullptr);
}

void AboutStampViewController::showSaveFailure() {
    showPlainAlert("Failed to save the Stamp.", "Please try again after you check the connection status.", "OK");
}

void AboutStampViewController::use(const kit::Image& image) {
    switch (useType_) {
        case kOtherApplications: openInOtherApplication(image); break;
        case kSaveToAlbum: saveToAlbum(image); break;
        default: attachToMail(image); break;
    }
}

// Other applications: the picture as "pict.png" in Documents, through the Open-in menu. The use
// counts as soon as the menu shows.
void AboutStampViewController::openInOtherApplication(const kit::Image& image) {
    removeOverlay();
    showUseButtonBusy();
    const auto file = kit::Sandbox::current().documents() / kSharedFileName;
    if (!kit::files::writeAtomically(file, image.pngData())) {
        showSaveFailure();
        hideProgressBar();
        return;
    }
    docInteractionController_ = kit::DocumentInteractionController::create(file);
    docInteractionController_->setDelegate(weakSelf<kit::DocumentInteractionControllerDelegate>());
    std::shared_ptr<kit::View> host = view();
    if (!atLeastOS6())
        if (auto window = view()->window()) host = window;
    if (docInteractionController_->presentOpenInMenuFromRect(view()->frame(), host, true))
        sendStampDL();
    else
        showPlainAlert("Confirmation", "Corresponding application is not being installed.", "Yes");
    hideProgressBar();
}

std::shared_ptr<kit::ViewController> AboutStampViewController::documentInteractionControllerViewControllerForPreview(
    kit::DocumentInteractionController& /*controller*/) {
    return strongSelf<kit::ViewController>();
}

void AboutStampViewController::documentInteractionControllerDidEndPreview(kit::DocumentInteractionController& /*controller*/) {
    docInteractionController_.reset();
}

// The album "Tavelin スタンプ" from OS 6 on, the camera roll before. The overlay stays until the
// count's reply.
void AboutStampViewController::saveToAlbum(const kit::Image& image) {
    auto weak = weakSelf<AboutStampViewController>();
    auto done = [weak](const std::optional<kit::Error>& error) {
        if (auto self = weak.lock()) self->albumSaveDidEnd(error);
    };
    if (atLeastOS6())
        kit::PhotoLibrary::saveImage(image, kAlbumName, done);
    else
        kit::PhotoLibrary::writeImageToSavedPhotosAlbum(image, done);
}

void AboutStampViewController::albumSaveDidEnd(const std::optional<kit::Error>& error) {
    if (error) {
        showSaveFailure();
        removeOverlay();
        hideProgressBar();
        return;
    }
    hideProgressBar();
    sendStampDL();
}

// Mail: counted only once it was sent.
void AboutStampViewController::attachToMail(const kit::Image& image) {
    removeOverlay();
    if (!kit::MailComposeViewController::canSendMail()) {
        showPlainAlert("Confirmation",
                       "Mail application cannot be opened.Please use this feature once you have the mail application "
                       "setting done.",
                       "Yes");
        removeOverlay();
        return;
    }
    displayComposerSheet(image);
}

void AboutStampViewController::displayComposerSheet(const kit::Image& image) {
    auto composer = kit::MailComposeViewController::create();
    composer->setMailComposeDelegate(weakSelf<kit::MailComposeViewControllerDelegate>());
    composer->setSubject("");
    composer->setToRecipients({""});
    composer->addAttachmentData(image.pngData(), "image/png", "image");
    composer->setMessageBody(localized("Sending from Tavelin"), false);
    presentViewController(composer, true);
    if (auto app = AppDelegate::shared()) app->dispLoginMenu(false);
}

void AboutStampViewController::mailComposeControllerDidFinishWithResult(kit::MailComposeViewController& /*controller*/,
                                                                        kit::MailComposeResult result,
                                                                        const std::optional<kit::Error>& /*error*/) {
    if (result == kit::MailComposeResult::Failed) {
        showPlainAlert("Confirmation", "Failed to send your mail. Please check your network setting.", "Yes");
    } else if (result == kit::MailComposeResult::Sent) {
        showPlainAlert("Confirmation", "Your mail has been sent. ", "Yes");
        sendStampDL();
    }
    dismissViewController(true);
    if (!isLogin())
        if (auto app = AppDelegate::shared()) app->dispLoginMenu(true);
}

// The download count.

void AboutStampViewController::sendStampDL() {
    if (useType_ == kSaveToAlbum)
        if (auto app = AppDelegate::shared()) app->hideCloseButton();
    sendDownloadCount();
}

void AboutStampViewController::sendDownloadCount() {
    setNowSendAPI(kDownloadCountRequest);
    UVConnection::instance().sendRequest<AboutStampViewController>(
        AppSettings::shared().apiURL("/st/download"), kit::Dict{{kind().idKey, std::to_string(recordID())}},
        strongSelf<AboutStampViewController>(), &AboutStampViewController::STDownLoadDidReceive, "STDownLoadDidReceive",
        &AboutStampViewController::uVConnectionDidFailReceive, "STDownLoadDidReceivesError");
}

void AboutStampViewController::STDownLoadDidReceive(const kit::Notification& n) {
    kit::Value analyzed;
    if (const kit::Dict* reply = succeededReply(n, analyzed)) {
        if (useType_ == kSaveToAlbum) showPlainAlert("Save is successful!", "Stamp saved on camera roll.", "OK");
        if ((*reply)["token_status"].intValue() == 0) decrementGuestAllowance(GuestItem::Stamp);
        detailTable()->reloadData();
    }
    removeOverlay();
}

bool AboutStampViewController::resendKindRequest(int nowSendAPI) {
    if (nowSendAPI != kDownloadCountRequest) return false;
    if (auto app = AppDelegate::shared()) {
        app->showWallpaperDownloadView(true, strongSelf<DownloadOverlayHost>());
        app->hideCloseButton();
    }
    sendDownloadCount();
    return true;
}

void AboutStampViewController::didShowCommunicationError() { removeOverlay(); }
