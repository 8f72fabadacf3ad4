// The own page's capture sharing: the sheet's share entries, the managers' sign-in callbacks and
// the link requests with their replies.
#include "account/SocialNetwork.h"
#include "community/MyPageTopViewController.h"
#include "core/ActionRequest.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyFields.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LocalizedAlert.h"
#include "detail/PictureDownload.h"
#include "detail/PictureHandOver.h"
#include "foundation/UserDefaults.h"
#include "social/FacebookManager.h"
#include "social/TwitterManager.h"
#include "social/TwitterPostViewController.h"
#include "ui/Application.h"
#include "ui/Image.h"

namespace {

// Compared verbatim with the service's refusal message; only this message also ends the network's
// session.
constexpr const char* kAlreadyUsed = "This sns account has already been used.";
constexpr const char* kInstagramFile = "image.igo";

// The capture of the sheet, or nil when the slot is not one of the user's.
const kit::Value* captureAt(const std::shared_ptr<UVUser>& user, int slot) {
    // A missing user is treated like an empty capture list.
    const UVReplyList& captures = user ? user->homeImages() : UVReplyList();
    // Returns nullptr for an empty or null list and for any slot outside 0 to size − 1, e.g. slot
    // 3 of a three-capture list.
    if (!captures || slot < 0 || slot >= static_cast<int>(captures->size())) return nullptr;
    return &(*captures)[static_cast<std::size_t>(slot)];
}

// The capture's preview page, or none when its id was refused.
std::optional<std::string> previewAddress(const kit::Value& capture) {
    // recordId yields nothing when the "id" field cannot be read as a record id, and then no
    // address is built.
    const auto id = ReplyFields::recordId(capture["id"]);
    if (!id) return std::nullopt;
    // Example: id 42 gives the web base URL followed by "/capture/preview/42".
    return AppSettings::shared().webBaseURL() + "/capture/preview/" + std::to_string(*id);
}

}  // namespace

void MyPageTopViewController::shareOnFacebook() {
    auto& facebook = FacebookManager::sharedManager();
    // An open session shares immediately; otherwise this screen is handed to the manager as its
    // main view before sign-in starts.
    if (facebook.isSessionValid()) return postSNSTimeLine(SocialNetwork::Kind::Facebook);
    facebook.setMainView(strongSelf<MyPageTopViewController>());
    facebook.authorize();
}

void MyPageTopViewController::shareOnTwitter() {
    auto& twitter = TwitterManager::sharedManager();
    // Already authorized goes straight to sharing; otherwise the PIN page opens.
    if (twitter.isAuthorized()) return postSNSTimeLine(SocialNetwork::Kind::Twitter);
    twitter.setMainView(strongSelf<MyPageTopViewController>());
    showTwitterOAuthView();
}

void MyPageTopViewController::postSNSTimeLine(SocialNetwork::Kind network) {
    const kit::Value* capture = captureAt(user_, home_index_);
    const auto preview = capture ? previewAddress(*capture) : std::nullopt;
    // With no capture at home_index_ or no usable id, neither network is offered anything.
    if (!preview) return;
    if (network == SocialNetwork::Kind::Twitter) {
        auto composer = TwitterPostViewController::create();
        // The preview address is appended right after the localized phrase, with no separator
        // added here.
        composer->setText(localized("Capture on my home screen") + *preview);
        push(composer);
    } else if (network == SocialNetwork::Kind::Facebook) {
        auto& facebook = FacebookManager::sharedManager();
        facebook.setMainView(strongSelf<MyPageTopViewController>());
        // Facebook gets the preview page plus the capture's own "image" address.
        facebook.shareCapture(*this, *preview, (*capture)["image"].stringValue());
    }
}

// Instagram.

void MyPageTopViewController::shareOnInstagram() {
    const auto instagram = kit::URL::parse("instagram://app");
    // An unparsable address and an app that cannot open the Instagram scheme both end in the same
    // alert.
    if (!instagram || !kit::Application::shared().canOpenURL(*instagram))
        return showLocalizedAlert("Confirmation", "Corresponding application is not being installed.", "Yes");
    // A slot with no capture starts no download.
    if (const kit::Value* capture = captureAt(user_, home_index_)) loadImageFromImageURL((*capture)["image"].stringValue());
}

void MyPageTopViewController::loadImageFromImageURL(const std::string& address) {
    // Both overlays are shown before the download starts; endDownload is the single place that
    // closes them.
    if (auto app = AppDelegate::shared()) app->showWallpaperDownloadView(true, strongSelf<DownloadOverlayHost>());
    activityView()->setHidden(false);
    // Callbacks hold only a weak reference, so a result arriving after the screen is gone is
    // dropped.
    std::weak_ptr<MyPageTopViewController> weak = weakSelf<MyPageTopViewController>();
    // connection_ keeps the download alive and lets the close button cancel it.
    connection_ = PictureDownload::start(
        address, {.progress = {},
                  .finished = [weak](const kit::Data& bytes) {
                      if (auto self = weak.lock()) self->captureDidArrive(bytes);
                  },
                  .failed = [weak] {
                      if (auto self = weak.lock()) self->endDownload();
                  }});
}

void MyPageTopViewController::captureDidArrive(const kit::Data& bytes) {
    // Bytes that do not decode as an image skip the hand-over, but the overlays are still closed
    // below.
    if (auto image = kit::Image::imageWithData(bytes))
        if (handOverPicture(*image, kInstagramFile, *view(), weakSelf<kit::DocumentInteractionControllerDelegate>(),
                            interactionController_) == PictureHandOver::NoApplication)
            showLocalizedAlert("Confirmation", "Corresponding application is not being installed.", "Yes");
    // Runs after every arrival, success or not, so the overlays never stay up.
    endDownload();
}

void MyPageTopViewController::endDownload() {
    connection_.reset();
    if (auto app = AppDelegate::shared()) app->showWallpaperDownloadView(false, nullptr);
    activityView()->setHidden(true);
}

void MyPageTopViewController::pushWPDownLoadViewCloseButton(kit::Button& /*sender*/) {
    // After cancelling, the overlays are closed here directly rather than waiting on the
    // download's callbacks.
    if (connection_) connection_->cancel();
    endDownload();
}

// Twitter: the PIN page, then the user lookup, then linked when the service does not list it yet.

void MyPageTopViewController::showTwitterOAuthView() {
    auto page = SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
        TwitterManager::sharedManager().engine(), weakSelf<SA_OAuthTwitterControllerDelegate>(), 1);
    // A page that could not be created is simply not presented.
    if (page) presentViewController(page, true);
}

void MyPageTopViewController::OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController& /*controller*/,
                                                                              const std::string& username) {
    auto& defaults = kit::UserDefaults::standard();
    // The name is stored before the user lookup starts, so it is already saved when that lookup is
    // made.
    defaults.setString(username, "twitter_account_name");
    defaults.synchronize();
    auto& twitter = TwitterManager::sharedManager();
    twitter.setMainView(strongSelf<MyPageTopViewController>());
    twitter.dogetUserInformation();
}

void MyPageTopViewController::OAuthTwitterControllerFailed(SA_OAuthTwitterController& /*controller*/) {
    showLocalizedAlert("Error", "Twitter authentication failed.", "Yes");
}

// Cancelling leaves everything as it was and shows nothing.
void MyPageTopViewController::OAuthTwitterControllerCanceled(SA_OAuthTwitterController& /*controller*/) {}

void MyPageTopViewController::SucusessAddTwitterAccount() {
    // An account the last page load listed as linked is shared without a link request.
    if (isTWLogin_) return postSNSTimeLine(SocialNetwork::Kind::Twitter);
    // Recorded before sending so that the error panel's Reload can repeat the Twitter link.
    nowSendAPI_ = Request::TwitterLink;
    sendLink(SocialNetwork::twitter(), &MyPageTopViewController::TwitterRegistDidReceivesData);
}

void MyPageTopViewController::twitterLinked() {
    // Asked before the composer is pushed.
    TwitterManager::sharedManager().isFollowed();
    postSNSTimeLine(SocialNetwork::Kind::Twitter);
}

void MyPageTopViewController::TwitterRegistDidReceivesData(const kit::Notification& n) {
    linkReplied(SocialNetwork::twitter(), n, &MyPageTopViewController::twitterLinked);
}

// Facebook: signed in (the profile's id stored), linked when the service does not list it yet.

void MyPageTopViewController::SucusessAddFacebookAccount() {
    // Already linked goes to facebookLinked, which shares and then fetches the friends list.
    if (isFBLogin_) return facebookLinked();
    // Marks the Facebook link as the request Reload repeats.
    nowSendAPI_ = Request::FacebookLink;
    sendLink(SocialNetwork::facebook(), &MyPageTopViewController::FacebookRegistDidReceivesData);
}

void MyPageTopViewController::FacebookLoginFailed() {
    // Only an existing session is logged out.
    if (FacebookManager::sharedManager().isSessionValid()) FacebookManager::sharedManager().logout();
}

void MyPageTopViewController::facebookLinked() {
    postSNSTimeLine(SocialNetwork::Kind::Facebook);
    auto& facebook = FacebookManager::sharedManager();
    facebook.setMainView(strongSelf<MyPageTopViewController>());
    facebook.getFriendsList();
}

void MyPageTopViewController::FacebookRegistDidReceivesData(const kit::Notification& n) {
    linkReplied(SocialNetwork::facebook(), n, &MyPageTopViewController::facebookLinked);
}

// The link requests.

void MyPageTopViewController::sendLink(const SocialNetwork& net,
                                       void (MyPageTopViewController::*finish)(const kit::Notification&)) {
    const kit::Dict params = net.linkParams();
    // Any empty parameter value aborts the send silently; no reply or error will follow.
    for (const auto& [key, value] : params)
        if (value.stringValue().empty()) return;
    // The account is linked at the service whether or not the page is in front: the reply is applied.
    const auto self = strongSelf<MyPageTopViewController>();
    // Notification names come from registName: a network named X listens for "XDidReceivesData"
    // and "XDidReceivesError".
    ActionRequest::send("/account/create", params, std::string(net.registName()) + "DidReceivesData",
                        ActionRequest::toScreen(self, finish), std::string(net.registName()) + "DidReceivesError",
                        ActionRequest::toScreen(self, &MyPageTopViewController::RegistDidReceivesError));
}

void MyPageTopViewController::RegistDidReceivesError(const kit::Notification& /*n*/) {
    // A transport failure shows the connection panel with no message and leaves any session open.
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
}

void MyPageTopViewController::linkReplied(const SocialNetwork& net, const kit::Notification& n,
                                          void (MyPageTopViewController::*shared)()) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed,
        [this, &net] {
            showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
            if (net.sessionValid()) net.endSession();
        },
        [this, &net](const std::string& message) {
            showErrorPanel(ErrorPanelMode::ServiceMessage, message);
            if (message == kAlreadyUsed) net.endSession();
        });
    // The sharing continuation runs only for a successful reply.
    if (reply) (this->*shared)();
}

// Reload of a link request: built anew from the values stored now; with one gone, nothing is sent.
void MyPageTopViewController::resend(Request request) {
    // Any other request kind is not resent here.
    if (request == Request::FacebookLink)
        sendLink(SocialNetwork::facebook(), &MyPageTopViewController::FacebookRegistDidReceivesData);
    else if (request == Request::TwitterLink)
        sendLink(SocialNetwork::twitter(), &MyPageTopViewController::TwitterRegistDidReceivesData);
}
