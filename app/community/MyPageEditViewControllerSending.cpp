// The editor's requests: the profile fetch, "Done" (captures and profile), the capture deletion,
// their replies and the error panel.
#include <string_view>

#include "community/MyPageEditViewController.h"
#include "core/ActionRequest.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/MypageReload.h"
#include "core/ProfileFormCheck.h"
#include "core/ReplyFields.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/IconButton.h"
#include "core/ui/LocalizedAlert.h"
#include "foundation/URL.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

using Self = MyPageEditViewController;

// Keys read from the fetch's "result" into the user object.
constexpr std::string_view kProfileKeys[] = {"is_follow", "name", "gender_status", "country", "description", "url",
                                             "image", "follow_num", "follower_num", "homeimages", "is_block"};

}  // namespace

// The profile fetch.

void MyPageEditViewController::getMyDetail() {
    // The cover goes up and Reload is set to repeat the fetch. fetch_ keeps the request so its
    // reply can be told apart from older ones.
    activityView_->setHidden(false);
    _nowSendAPI = Request::Fetch;
    fetch_.set(UVConnection::instance().sendRequest<Self>(
        AppSettings::shared().apiURL("/my/detail"), kit::Dict(), strongSelf<Self>(), &Self::uVConnectionDidReceivesData,
        "uVConnectionDidReceivesData", &Self::uVConnectionDidFailReceive, "uVConnectionDidReceivesError"));
}

// An earlier fetch's answer is read (the connection keeps what it says) and dropped.
void MyPageEditViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // Forgetting the request after matching makes a later duplicate answer be dropped too.
    if (!fetch_.answers(n)) return;
    fetch_.forget();
    // On failure, successfulReply returns null after calling either connectionFailed or the
    // service-message panel.
    const kit::Dict* reply = successfulReply(
        analyzed, [this] { connectionFailed(); },
        [this](const std::string& message) { showErrorPanel(ErrorPanelMode::ServiceMessage, message); });
    if (!reply) return;
    const kit::Value& result = (*reply)["result"];
    user_ = UVUser::fromReply(result, kProfileKeys);
    // Each stored capture takes the slot of its position. Its thumbnail is downloaded once, after
    // this reply; without an address to fetch it shows none at once.
    slots_.clear();
    dropUnawaitedThumbnails();
    if (const auto& captures = user_->homeImages()) {
        // At most CaptureSlots::kCount stored captures are read; for example, with four in the
        // reply and three slots, the fourth is ignored.
        for (std::size_t i = 0; i < captures->size() && i < CaptureSlots::kCount; ++i) {
            const kit::Value& capture = (*captures)[i];
            const std::string address = capture["thumbnail"].stringValue();
            // appendStored gives the key that later matches a download to its slot. An address
            // that does not parse marks the slot as arrived with no picture at once.
            const std::uint64_t key = slots_.appendStored(ReplyFields::id(capture["id"]));
            if (kit::URL::parse(address))
                loadThumbnail(key, address);
            else
                slots_.arrived(slots_.slotAwaiting(key), nullptr);
        }
    }
    // fillForm runs last; through updateSlots it refreshes the slot controls and fades the cover.
    showSlotPictures();
    fillForm();
}

// Done.

void MyPageEditViewController::pushDidButton() {
    if (!user_) return;  // nothing fetched to compare with yet
    // profileFormProblem returns the first problem found among name, gender and country, or null.
    // The problem is shown as a localized alert and nothing is sent.
    if (const char* problem =
            profileFormProblem(username_field_->text(), seibetsu_label_->text(), country_label_->text())) {
        showLocalizedAlert("Error", problem, "Yes");
        return;
    }
    // Marking Done first lets Reload repeat the whole step. Captures upload only if a slot
    // changed; the profile is sent every time.
    _nowSendAPI = Request::Done;
    if (slots_.anyChanged()) uploadCaptures();
    website_field_->resignFirstResponder();
    activityView_->setHidden(false);
    setNavigationEnabled(false);
    sendProfile();
}

// Its reply reaches the editor also while it is covered; the picks sent stop counting as new once
// the service has them, so a second "Done" does not upload them again.
void MyPageEditViewController::uploadCaptures() {
    // The uploads are captured by value so that the reply marks exactly these picks as uploaded.
    // Each is keyed by its slot; for example, slot 2 becomes "homeimage2".
    const auto uploads = slots_.uploads();
    kit::Dict params;
    for (const auto& upload : uploads) params.set("homeimage" + std::to_string(upload.slot), kit::Value(upload.image));
    const std::weak_ptr<Self> weak = strongSelf<Self>();
    ActionRequest::send(
        "/homeimage/create", std::move(params), "HomeImageUpdateDidReceivesData",
        [weak, uploads](const kit::Notification& n) {
            if (auto self = weak.lock()) self->HomeImageUpdateDidReceivesData(n, uploads);
        },
        "HomeImageUpdateDidReceivesError", ActionRequest::toScreen(strongSelf<Self>(), &Self::uVConnectionDidFailReceive));
    kit::AlertView::create(localized("Confirmation"), localized("Sometimes it takes a while till home screen capture starts up."),
                           {}, "OK")
        ->show();
}

kit::Dict MyPageEditViewController::profileParameters() const {
    kit::Dict params;
    // Name, country and introduction are sent only when they differ from the fetched values;
    // gender and url are always sent. The icon is sent as "image_delete" when removed, as a
    // picture when newly picked, and otherwise not at all.
    if (username_field_->text() != user_->user_name().value_or("")) params.set("name", username_field_->text());
    if (new_country_ && *new_country_ != user_->country().value_or("")) params.set("country", *new_country_);
    params.set("gender_status", std::to_string(user_->gender_id()));
    if (profile_field_->text() != user_->description().value_or("")) params.set("description", profile_field_->text());
    params.set("url", website_field_->text());
    if (!isSetUserIcon_)
        params.set("image_delete", "1");
    else if (_isChangeIcon && user_icon_->currentBackgroundImage())
        params.set("image", kit::Value(user_icon_->currentBackgroundImage()));
    return params;
}

// A reply of a change at the service: the editor's handler while it exists; once it is gone, a
// success still marks the own page stale.
ActionRequest::Handler MyPageEditViewController::toScreenOrStale(void (Self::*handler)(const kit::Notification&)) {
    const std::weak_ptr<Self> weak = strongSelf<Self>();
    // While the editor lives, the reply goes to its handler. Once it is gone, a failure is
    // silently dropped and only a success marks the own page stale.
    return [weak, handler](const kit::Notification& n) {
        if (auto self = weak.lock())
            ((*self).*handler)(n);
        else if (successfulReply(UVConnection::instance().connectionAnalyzeWithNotification(n), [] {}, [](auto&) {}))
            markMypageStale();
    };
}

void MyPageEditViewController::sendProfile() {
    ActionRequest::send(
        "/user/modify", profileParameters(), "updateDidReceivesData", toScreenOrStale(&Self::updateDidReceivesData),
        "updateDidReceivesError", ActionRequest::toScreen(strongSelf<Self>(), &Self::uVConnectionDidFailReceive));
}

void MyPageEditViewController::updateDidReceivesData(const kit::Notification& n) {
    // Done is re-enabled whether or not the reply succeeds, so a failed send can be retried.
    setNavigationEnabled(true);
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed, [this] { connectionFailed(); },
        [this](const std::string& message) { showErrorPanel(ErrorPanelMode::ServiceMessage, message); });
    if (!reply) return;
    // Success marks the own page stale and pops the editor.
    markMypageStale();
    if (auto navigation = navigationController()) navigation->popViewController(true);
    activityView_->fadeOut();
}

void MyPageEditViewController::HomeImageUpdateDidReceivesData(const kit::Notification& n,
                                                               const std::vector<CaptureSlots::Upload>& sent) {
    // Upload failures use plain alerts rather than the error panel, so Reload does not repeat the
    // upload. On success, the sent picks stop counting as changed.
    setNavigationEnabled(true);
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed, [] { showCheckConnectionAlert(); },
        [](const std::string& message) { showLocalizedAlert("Error", message, "OK"); });
    if (reply) slots_.uploaded(sent);
    activityView_->fadeOut();
}

// Deleting a stored capture.

void MyPageEditViewController::sendCaptureDeletion(bool holdNavigation) {
    // Reload repeats this with holdNavigation set, whichever slot was deleted.
    _nowSendAPI = Request::CaptureDeletion;
    activityView_->setHidden(false);
    if (holdNavigation) setNavigationEnabled(false);
    ActionRequest::send(
        "/homeimage/delete", kit::Dict{{"target_homeimage_id", std::to_string(_delete_homeimg_id)}},
        "HomeImageDeleteDidReceivesData", toScreenOrStale(&Self::HomeImageDeleteDidReceivesData),
        "HomeImageDeleteDidReceivesError", ActionRequest::toScreen(strongSelf<Self>(), &Self::uVConnectionDidFailReceive));
}

void MyPageEditViewController::HomeImageDeleteDidReceivesData(const kit::Notification& n) {
    setNavigationEnabled(true);
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed, [this] { connectionFailed(); },
        [this](const std::string& message) { showErrorPanel(ErrorPanelMode::ServiceMessage, message); });
    if (!reply) return;
    // After a successful deletion the slots are rebuilt from a new fetch, which also sets Reload
    // back to the fetch.
    slots_.clear();
    dropUnawaitedThumbnails();
    for (const auto& button : homeimages_) button->hideIndicatorView();
    getMyDetail();
    markMypageStale();
}

// Failures and the error panel.

void MyPageEditViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    // A failed fetch is forgotten, so it is not counted as lost when the editor leaves. Every
    // failure shows the connection panel.
    if (fetch_.answers(n)) fetch_.forget();
    connectionFailed();
}

void MyPageEditViewController::connectionFailed() {
    setNavigationEnabled(true);
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
}

void MyPageEditViewController::showErrorPanel(ErrorPanelMode mode, const std::string& message) {
    // The panel is shown through the app delegate when it exists; the cover is faded either way.
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(false, mode, strongSelf<ErrorAlertHost>(), message);
    activityView_->fadeOut();
}

void MyPageEditViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared())
        app->errorAlertViewHidden(true, ErrorPanelMode::None, strongSelf<ErrorAlertHost>(), "");
    // Reload hides the panel, then repeats the last request. Done reruns its checks and its sends;
    // None does nothing.
    switch (_nowSendAPI) {
    case Request::Done:
        return pushDidButton();
    case Request::CaptureDeletion:
        return sendCaptureDeletion(true);
    case Request::Fetch:
        return getMyDetail();
    case Request::None:
        break;
    }
}

// Close only hides the panel; the last request is not repeated.
void MyPageEditViewController::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared())
        app->errorAlertViewHidden(true, ErrorPanelMode::None, strongSelf<ErrorAlertHost>(), "");
}
