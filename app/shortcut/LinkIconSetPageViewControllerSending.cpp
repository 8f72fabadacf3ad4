// Confirming: the Safari question, the shortcut request and its reply, and the way back.
#include <algorithm>

#include "core/AppSettings.h"
#include "core/GuestAllowance.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/ShortcutLaunch.h"
#include "core/StoreAddress.h"
#include "core/UVConnection.h"
#include "core/WebAddress.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LocalizedAlert.h"
#include "detail/AboutIconVIewController.h"
#include "foundation/Date.h"
#include "foundation/UserDefaults.h"
#include "home/AdcropsManager.h"
#include "home/FirstViewController.h"
#include "services/Analytics.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "shortcut/LinkIconTopViewController.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"

namespace {

// Builds an alert whose tag is the only thing alertViewClickedButtonAtIndex uses to tell the
// questions apart. That handler reads button index 1 as the first entry of others, which is the
// "Yes" button for each caller here.
std::shared_ptr<kit::AlertView> makeAlert(const std::string& title, const std::string& message,
                                          std::weak_ptr<kit::AlertViewDelegate> delegate, int tag,
                                          std::optional<std::string> cancel, const std::vector<std::string>& others) {
    auto alert = kit::AlertView::create(title, message, std::move(delegate), std::move(cancel), others);
    alert->setTag(tag);
    return alert;
}

}  // namespace

void LinkIconSetPageViewController::pushDLButton(kit::Button& /*sender*/) {
    // Only an empty name is refused; a name of spaces passes. The alert below has no delegate, so
    // its answer triggers nothing and no request is sent.
    if (icon_title_field_()->text().empty()) {
        kit::AlertView::create(localized("Confirmation"), localized("Please enter a name of an icon."), {},
                               localized("Yes"))
            ->show();
        return;
    }
    kit::Analytics::tagEvent("完了ボタン_確認P");
    // Nothing is sent here: the request goes out only when "Yes" is tapped on this kSafariAlert
    // question.
    makeAlert(localized("Confirmation"), localized("Safari will start up"), weakSelf<kit::AlertViewDelegate>(),
              kSafariAlert, localized("No"), {localized("Yes")})
        ->show();
}

void LinkIconSetPageViewController::pushLinkButton(kit::Button& /*sender*/) {
    makeAlert(localized("Error"), localized("Do you want to re-select the link?"), weakSelf<kit::AlertViewDelegate>(),
              kReselectAlert, localized("No"), {localized("Yes")})
        ->show();
}

void LinkIconSetPageViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    auto navigation = navigationController();
    switch (alert.tag()) {
    case kReselectAlert:
        // Only "Yes" acts. The stack is searched from its bottom, so the page returns to the first
        // start page found; with none on the stack it stays where it is.
        if (buttonIndex != 1 || !navigation) return;
        for (const auto& screen : navigation->viewControllers())
            if (std::dynamic_pointer_cast<LinkIconTopViewController>(screen)) {
                navigation->popToViewController(screen, true);
                return;
            }
        return;
    case kSafariAlert:
        if (buttonIndex == 1) sendShortcutRequest();
        return;
    case kNotInstalledAlert:
        // Index 0 leaves this page. Index 1 shows the activity view, asks the adcrops manager
        // about store_id_ and hands it this page as answer target; DataLoadSuccess and
        // DataLoadFailed hide the activity again.
        if (buttonIndex == 0) {
            if (navigation) navigation->popViewController(true);
        } else if (buttonIndex == 1) {
            _mainActivity->setHidden(false);
            auto manager = AdcropsManager::sharedManager();
            manager->checkAdcropsList(store_id_);
            manager->setMainView(weakSelf<AdcropsAnswerTarget>());
        }
        return;
    default:
        return;
    }
}

// Without a target there is nothing to ask the service for: an app without a scheme is offered
// the App Store again, any other page the choice of a target.
void LinkIconSetPageViewController::sendShortcutRequest() {
    // Example: an empty url_scheme_ on a page opened from the web view gives the not-installed
    // alert, while a scheme with _iconID 0 gives the re-select question instead.
    if (url_scheme_.empty() || _iconID < 1) {
        if (isFromWebView_ && url_scheme_.empty())
            showNotInstalledAlert();
        else
            pushLinkButton(*ok_buton_());
        return;
    }
    std::string urlscheme = url_scheme_;
    // For address targets the target itself is not sent. It is stored in user defaults with its
    // spaces removed ("x y" becomes "xy") under a key from freeShortcutLaunchKey and written out
    // before the request; the service gets the link shortcutStartingLink builds from that key.
    if (isSetToAdress_) {
        auto& defaults = kit::UserDefaults::standard();
        const std::string key = freeShortcutLaunchKey(kit::Date::now(), defaults);
        std::string target = url_scheme_;
        std::erase(target, ' ');
        defaults.setString(target, key);
        defaults.synchronize();
        urlscheme = shortcutStartingLink(key);
    }
    kit::Dict params{{"target_icon_id", std::to_string(_iconID)},
                     {"title", icon_title_field_()->text()},
                     {"is_gross", is_gross_}};
    // The store id is sent only when the link data carries a "store_id" entry.
    if (link_icon_data_.values.contains("store_id")) params.set("store_id", store_id_);
    params.set("urlscheme", urlscheme);
    // A reply goes to uVConnectionDidReceivesData and a failed connection to
    // uVConnectionDidFailReceive.
    UVConnection::instance().sendRequest(
        AppSettings::shared().apiURL("/icon/download"), params, strongSelf<LinkIconSetPageViewController>(),
        &LinkIconSetPageViewController::uVConnectionDidReceivesData, "uVConnectionDidReceivesData",
        &LinkIconSetPageViewController::uVConnectionDidFailReceive, "uVConnectionDidReceivesError");
}

void LinkIconSetPageViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    // The analysed reply is either a dictionary or an error; anything else is reported with an
    // empty description.
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = analyzed.asDict();
    if (!reply) {
        const kit::Error* error = analyzed.asError();
        uVConnectionDidReceivesError(error ? error->description : "");
        return;
    }
    const kit::Value result = (*reply)["result"];
    // details_ is replaced before the status is checked, so a refused reply still clears the
    // details of an earlier one.
    details_ = result.asDict() ? *result.asDict() : kit::Dict();
    // Any status but 1 shows the service's message and leaves the guest allowance untouched.
    if ((*reply)["status"].integerValue() != 1) {
        showLocalizedAlert("Error", replyMessageText(*reply), "OK");
        return;
    }
    // The service's page opens in the browser: any other address is a reply that cannot be used,
    // and the shortcut is not counted.
    const std::string url = details_["url"].stringValue();
    const auto page = kit::URL::parse(url);
    if (!url.empty() && !(page && kit::isWebURL(*page))) {
        uVConnectionDidReceivesError("");
        return;
    }
    // decrementGuestAllowance runs for every accepted reply, including one with no URL. Only a
    // non-empty web URL opens the browser and leaves this page.
    decrementGuestAllowance(GuestItem::Icon);
    if (url.empty()) return;
    openWebAddress(*page);
    leaveForIconDetail();
}

// The request layer keeps no error of a failed connection.
void LinkIconSetPageViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    uVConnectionDidReceivesError("");
}

void LinkIconSetPageViewController::uVConnectionDidReceivesError(const std::string& description) {
    showConnectionFailedAlert(description);
}

// Back to the first icon detail page of the stack, or on to a new home screen.
void LinkIconSetPageViewController::leaveForIconDetail() {
    auto navigation = navigationController();
    if (!navigation) return;
    // The search runs from the bottom of the stack, so the earliest detail page wins.
    for (const auto& screen : navigation->viewControllers())
        if (std::dynamic_pointer_cast<AboutIconVIewController>(screen)) {
            navigation->popToViewController(screen, true);
            return;
        }
    navigation->pushViewController(FirstViewController::create(), true);
}

// The store link of the app: the adcrops entry of the same App Store id, else the link data's own.
void LinkIconSetPageViewController::DataLoadSuccess(const std::string& link) {
    _mainActivity->setHidden(true);
    // An empty link keeps the link set earlier; the store address is opened and this page popped
    // either way.
    if (!link.empty()) iTunes_link_ = link;
    openStoreAddress(iTunes_link_);
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// On failure the page only hides the activity and stays where it is.
void LinkIconSetPageViewController::DataLoadFailed() { _mainActivity->setHidden(true); }
