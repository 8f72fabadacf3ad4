// The stamp's use: the Use sheet's three ways, each after the shared picture download; a save goes
// on to the shared album save and count, the other two count here once they went through.
#include "core/AppDelegate.h"
#include "core/Localized.h"
#include "core/ui/LocalizedAlert.h"
#include "detail/AboutStampViewController.h"
#include "detail/PictureHandOver.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/TableView.h"
#include "ui/Window.h"

// Built once on first call and returned by reference, so every caller shares one object; unlike
// the wallpaper's, both failure messages carry the same text and overlaySpinsFromTheStart is true.
const SavingKind& AboutStampViewController::stampSaving() {
    static const SavingKind saving{
        .downloadCount = {"/st/download", "STDownLoadDidReceive", "STDownLoadDidReceivesError"},
        .album = kAlbumName,
        .accessRefusedTitle = "フォトアルバムへのアクセスが許可されていません",
        .accessRefusedMessage =
            "画像を保存するには、端末の「設定」→「プライバシー」→「写真」からTavelinの設定を”オン”にする必要があります",
        .saveFailedTitle = "Failed to save the Stamp.",
        .saveFailedMessage = "Please try again after you check the connection status.",
        .saveFailedMessageFromOS6 = "Please try again after you check the connection status.",
        .stoppedMessage = "スタンプの保存がキャンセルされました",
        .savedMessage = "Stamp saved on camera roll.",
        .overlaySpinsFromTheStart = true,
    };
    return saving;
}

void AboutStampViewController::kindSheetClicked(kit::ActionSheet& sheet, int buttonIndex) {
    // Only the Use sheet's buttons from kOtherApplications through kAttachToMail act; another
    // sheet's tag, or any index outside that span, returns with nothing shown.
    if (sheet.tag() != kUseSheetTag || buttonIndex < kOtherApplications || buttonIndex > kAttachToMail) return;
    // A save stops here when photo access is refused, before the busy spinner or the download
    // starts; the other two ways need no such check.
    if (buttonIndex == kSaveToAlbum && photoAccessRefused()) return;
    if (auto button = useButton_.lock()) showBusyOn(*button, 0);
    // The way is stored before the download starts because pictureDidArrive reads useType_ when
    // the picture comes back.
    useType_ = buttonIndex;
    // Without a stamp, or with no URL on it, an empty URL is passed on.
    loadImageFromImageURL(stamp() ? stamp()->st_url().value_or("") : "");
}

void AboutStampViewController::pictureDidArrive(const kit::Image& image) {
    // Any value other than the first two falls to the mail branch, kAttachToMail included; after
    // any of the three branches the detail table is reloaded.
    switch (useType_) {
        case kOtherApplications: openInOtherApplication(image); break;
        case kSaveToAlbum: savePicture(image); break;
        default: attachToMail(image); break;
    }
    detailTable()->reloadData();
}

// Other applications: the picture as "pict.png" in Documents, through the Open-in menu. The use
// counts as soon as the menu shows.
void AboutStampViewController::openInOtherApplication(const kit::Image& image) {
    removeDownloadOverlay();
    if (auto button = useButton_.lock()) showBusyOn(*button, 0);
    // If the file cannot be written, the failure path runs and returns early, skipping
    // hideProgressBar; a shown menu counts the use at once; with no fitting application there is
    // only an alert and no count.
    switch (handOverPicture(image, kSharedFileName, *view(), weakSelf<kit::DocumentInteractionControllerDelegate>(),
                            docInteractionController_)) {
        case PictureHandOver::NotWritten: pictureFailed(); return;
        case PictureHandOver::MenuShown: sendDownloadCount(); break;
        case PictureHandOver::NoApplication:
            showLocalizedAlert("Confirmation", "Corresponding application is not being installed.", "Yes");
            break;
    }
    hideProgressBar();
}

std::shared_ptr<kit::ViewController> AboutStampViewController::documentInteractionControllerViewControllerForPreview(
    kit::DocumentInteractionController& /*controller*/) {
    return strongSelf<kit::ViewController>();
}

void AboutStampViewController::documentInteractionControllerDidEndPreview(kit::DocumentInteractionController& /*controller*/) {
    // Dropping the controller once its preview ends ends this screen's hold on it.
    docInteractionController_.reset();
}

// Mail: counted only once it was sent.
void AboutStampViewController::attachToMail(const kit::Image& image) {
    removeDownloadOverlay();
    // Without mail set up, the alert is the only result: no composer opens and nothing is counted.
    if (!kit::MailComposeViewController::canSendMail()) {
        showLocalizedAlert("Confirmation",
                           "Mail application cannot be opened.Please use this feature once you have the mail "
                           "application setting done.",
                           "Yes");
        return;
    }
    displayComposerSheet(image);
}

void AboutStampViewController::displayComposerSheet(const kit::Image& image) {
    auto composer = kit::MailComposeViewController::create();
    composer->setMailComposeDelegate(weakSelf<kit::MailComposeViewControllerDelegate>());
    // The subject and the single recipient start empty; the picture goes as PNG data named image.
    composer->setSubject("");
    composer->setToRecipients({""});
    composer->addAttachmentData(image.pngData(), "image/png", "image");
    composer->setMessageBody(localized("Sending from Tavelin"), false);
    presentViewController(composer, true);
    // The login menu is hidden while the composer is up; mailComposeControllerDidFinishWithResult
    // brings it back only for a user who is not logged in.
    if (auto app = AppDelegate::shared()) app->dispLoginMenu(false);
}

void AboutStampViewController::mailComposeControllerDidFinishWithResult(kit::MailComposeViewController& /*controller*/,
                                                                        kit::MailComposeResult result,
                                                                        const std::optional<kit::Error>& /*error*/) {
    // Only a sent mail is counted; a cancelled or saved draft gets no alert, and the composer is
    // dismissed in every case.
    if (result == kit::MailComposeResult::Failed) {
        showLocalizedAlert("Confirmation", "Failed to send your mail. Please check your network setting.", "Yes");
    } else if (result == kit::MailComposeResult::Sent) {
        showLocalizedAlert("Confirmation", "Your mail has been sent. ", "Yes");
        sendDownloadCount();
    }
    dismissViewController(true);
    if (!isLogin())
        if (auto app = AppDelegate::shared()) app->dispLoginMenu(true);
}
