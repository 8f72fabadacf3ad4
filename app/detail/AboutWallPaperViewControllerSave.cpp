// The wallpaper's save: the save button's tests before the shared download, album save and report.
#include "core/AppDelegate.h"
#include "core/Localized.h"
#include "detail/AboutWallPaperViewController.h"
#include "services/Analytics.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"

// Built once and shared; its failure message for OS6 and later differs from the older one, and
// overlaySpinsFromTheStart is false.
const SavingKind& AboutWallPaperViewController::wallpaperSaving() {
    static const SavingKind saving{
        .downloadCount = {"/wp/download", "WPDownLoadDidReceive", "WPDownLoadDidReceivesError"},
        .album = kAlbum,
        .accessRefusedTitle = "Your access to Photo Album is not permitted.",
        .accessRefusedMessage =
            "In order to save images, you need to turn the Tavelin setting on, going from 'Setting,' 'Privacy,' and "
            "'Photo.'",
        .saveFailedTitle = "Failed to save the wallpaper.",
        .saveFailedMessage = "Please try again after you check the connection status.",
        .saveFailedMessageFromOS6 = "Please make sure the Tavelin setting is on by going from 'Setting,' 'Privacy,' "
                                    "and 'Photo' or check the communication status before trying it",
        .stoppedMessage = "stop saving wallpapers.",
        .savedMessage = "Wallpaper saved on camera roll.",
        .overlaySpinsFromTheStart = false,
    };
    return saving;
}

void AboutWallPaperViewController::PushOK(kit::Button& sender) {
    // Refused access returns before the analytics event, while the event is still tagged when no
    // data is set yet.
    if (photoAccessRefused()) return;
    kit::Analytics::tagEvent(kind().mainEvent);
    if (!isDataSet()) return;
    // A logged-in user gets the busy state with 3; a guest without allowance gets an error and
    // stops; a guest with allowance is told about membership and goes on with 0.
    if (isLogin()) {
        showBusyOn(sender, 3);
    } else if (!canDL()) {
        showAlert(localized("Error"), localized("To download this wallpaper, you need to login/register."),
                  kInformationAlertTag);
        return;
    } else {
        showAlert(localized("Confirmation"),
                  localized("Once you register as a member/log-in, you will be able to download wallpapers without "
                            "limitation."),
                  kInformationAlertTag);
        showBusyOn(sender, 0);
    }
    // Only the first and third branches reach this point.
    moreIndicator_->startAnimating();
    loadImageFromImageURL(wallpaper_->wp_url().value_or(""));
}

// The close button gives way to the overlay's spinner: the save cannot be stopped.
void AboutWallPaperViewController::pictureDidArrive(const kit::Image& image) {
    // The close button is hidden first, and the bar is hidden after savePicture returns.
    if (auto app = AppDelegate::shared()) app->hideCloseButton();
    savePicture(image);
    hideProgressBar();
}
