#pragma once
// A detail screen whose main action saves the item's picture (the wallpaper's Save, the stamp's
// Use): the flow both share, told apart by a SavingKind.
//
// From OS 6 a refused photo access stops the save first. The picture is downloaded under the
// download overlay, whose close button stops it (nothing is saved or counted); the busy marks on
// the main button (the spinner, and the wallpaper's progress bar) go when the download ends. A
// picture that does not download, decode or save gives the save-failure alert. A saved picture
// goes into the kind's album from OS 6, into the camera roll before, and is counted with the
// kind's download request (`nowSendAPI` DownloadCount, which the error panel's Reload sends again
// under the overlay's spinner); a count answered as a guest's lowers the kind's guest allowance.
// The overlay goes with any answer of the count.
#include <memory>
#include <optional>
#include <string>

#include "core/ui/DownloadOverlayHost.h"
#include "detail/DetailViewController.h"

namespace kit {
class ActivityIndicatorView;
class Image;
class ProgressView;
}  // namespace kit

class PictureDownload;

// Texts are keys of the localized strings.
struct SavingKind {
    DetailKind::Request downloadCount;  // "/wp/download"
    const char* album;                  // "Tavelin 壁紙"
    const char* accessRefusedTitle;
    const char* accessRefusedMessage;
    const char* saveFailedTitle;
    const char* saveFailedMessage;       // before OS 6
    const char* saveFailedMessageFromOS6;
    const char* stoppedMessage;   // the overlay's close button stopped the download
    const char* savedMessage;     // under "Save is successful!"
    bool overlaySpinsFromTheStart;  // the overlay shows its spinner beside the close button
};

class SavingDetailViewController : public DetailViewController, public DownloadOverlayHost {
public:
    void loadImageFromImageURL(const std::string& address);
    // Takes the busy marks off the main button and reloads the table.
    void hideProgressBar();
    void pushWPDownLoadViewCloseButton(kit::Button& sender) override;
    void DownLoadDidReceive(const kit::Notification& n);  // the download count's reply
    const std::shared_ptr<kit::ActivityIndicatorView>& moreIndicator() const { return moreIndicator_; }
    const std::shared_ptr<kit::ProgressView>& progressBar() const { return progressBar_; }

protected:
    SavingDetailViewController(const DetailKind& kind, const SavingKind& saving);

    // From OS 6, with photo access restricted or denied: says so and answers true.
    bool photoAccessRefused();
    // The main button disabled, carrying the spinner (`spinnerLift` above its middle) and the bar.
    void showBusyOn(kit::Button& button, double spinnerLift);
    // A downloaded picture that decoded.
    virtual void pictureDidArrive(const kit::Image& image) = 0;
    // Into the kind's album (the camera roll before OS 6); once saved, the save is counted.
    void savePicture(const kit::Image& image);
    // The save-failure alert; the overlay and the busy marks go.
    void pictureFailed();
    void sendDownloadCount();
    // Whether a counted use says "Save is successful!".
    virtual bool savedToAlbum() const { return true; }
    void removeDownloadOverlay();

    bool resendKindRequest(Request request) override;
    void didShowCommunicationError() override;

    std::shared_ptr<kit::ActivityIndicatorView> moreIndicator_;
    std::shared_ptr<kit::ProgressView> progressBar_;  // none for the stamp

private:
    void didDownload(const kit::Data& bytes);
    void pictureSaveDidEnd(const std::optional<kit::Error>& error);

    const SavingKind& saving_;
    std::shared_ptr<PictureDownload> connection_;
};
