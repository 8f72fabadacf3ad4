// Going public (the review status and the posting rules page) and sending the form.
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/RulePage.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/IconImage.h"
#include "foundation/UserDefaults.h"
#include "posting/PostFormViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/WebView.h"

namespace {

void alert(const std::string& title, const std::string& message, const std::string& button) {
    kit::AlertView::create(title, message, {}, button)->show();
}

bool isReviewedStatus(const std::string& status) {
    return status == "standard" || status == "wait" || status == "beginner";
}

}  // namespace

// The review status.

void PostFormViewController::pushOpenAction(kit::Button& /*sender*/) {
    if (isReviewedStatus(kit::UserDefaults::standard().stringForKey("user_status")))
        getUserStatus();
    else
        setOpen(true);
}

void PostFormViewController::getUserStatus() {
    activityView_->setHidden(false);
    UVConnection::instance().sendRequest<PostFormViewController>(
        AppSettings::shared().apiURL("/user/show_status"), std::nullopt, strongSelf<PostFormViewController>(),
        &PostFormViewController::UserStatusDidReceive, "UserStatusDidReceive",
        &PostFormViewController::UserStatusDidFailReceive, "UserStatusDidFailReceive");
}

void PostFormViewController::UserStatusDidReceive(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = analyzed.asDict();
    if (!reply) {
        UserStatusDidFailReceive(n);
        return;
    }
    activityView_->setHidden(true);
    if ((*reply)["status"].intValue() != 1) {
        alert(localized("Error"), localized(replyMessageText(*reply)), "OK");
        return;
    }
    const std::string status = (*reply)["result"]["user_status"].stringValue();
    if (status == "standard" || status == "beginner") {
        showRuleWebview();
        alert(localized("Confirmation"),
              localized("To be made public, this item must pass a review to confirm that it does not violate our "
                        "image review standards. Until we determine that this item may be publicly released, no more "
                        "items may be posted publicly. After it passes the review, more items may be publicly posted "
                        "without restriction. "),
              localized("Yes"));
        setOpen(true);
    } else if (status == "wait") {
        alert(localized("Confirmation"),
              localized("The last item posted is currently under review. Until it is approved, items cannot be "
                        "posted publicly. The result of the review will be made available under 'News' within three "
                        "days (not including weekends or holidays.) *These restrictions do not apply to items not "
                        "posted publicly."),
              localized("Yes"));
    } else {
        setOpen(true);
    }
}

void PostFormViewController::UserStatusDidFailReceive(const kit::Notification& /*n*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(false, 1, strongSelf<ErrorAlertHost>(), "");
    activityView_->setHidden(true);
}

void PostFormViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, 1, strongSelf<ErrorAlertHost>(), "");
    getUserStatus();
}

void PostFormViewController::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, 1, strongSelf<ErrorAlertHost>(), "");
}

// The posting rules page.

void PostFormViewController::showRuleWebview() {
    _publicPostRuleView->setHidden(false);
    if (!model_.kind().ruleCaption.empty()) _publicPostRuleLabel->setText(localized(model_.kind().ruleCaption));
    indicatorHidden(false);
    loadRulePage(*_webView, AppSettings::shared().webBaseURL() + "/illustration_rule/alert");
}

void PostFormViewController::indicatorHidden(bool hidden) {
    if (hidden) {
        _indicator->stopAnimating();
        _indicator->removeFromSuperview();
    } else {
        view()->addSubview(_indicator);
        _indicator->startAnimating();
    }
}

bool PostFormViewController::webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                                               kit::WebViewNavigationType /*type*/) {
    const auto command = rulePageCommand(webView, request.url);
    if (!command) return true;
    if (*command == "rule_cancel") {
        _publicPostRuleView->setHidden(true);
        setOpen(false);
        indicatorHidden(true);
    } else if (*command == "rule_agree") {
        _publicPostRuleView->setHidden(true);
        indicatorHidden(true);
    }
    return false;
}

void PostFormViewController::webViewDidFinishLoad(kit::WebView& /*webView*/) {
    indicatorHidden(true);
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void PostFormViewController::webViewDidFailLoadWithError(kit::WebView& /*webView*/, const kit::Error& /*error*/) {
    indicatorHidden(true);
}

// Sending.

void PostFormViewController::pushPostNewIconButton(kit::Button& /*sender*/) {
    if (isPosting_) return;
    setButtonEnabled(false);
    if (Icon_Name_Field_->text().empty()) {
        alert(localized("Error"), localized("Please enter Title."), localized("Yes"));
        setButtonEnabled(true);
        return;
    }
    activityView_->setHidden(false);
    isPosting_ = true;
    if (Check_New_Post_ == 1)
        Post_New_Icon();
    else
        Post_Edit_Icon();
}

void PostFormViewController::Post_New_Icon() {
    UVConnection::instance().sendRequest<PostFormViewController>(
        AppSettings::shared().apiURL(model_.kind().createPath),
        model_.createParameters(Icon_Name_Field_->text(), Icon_Details_Field_->text(), icon_image_->image()),
        strongSelf<PostFormViewController>(), &PostFormViewController::uVConnectionDidReceivesData,
        "uVConnectionDidReceivesData", &PostFormViewController::uVConnectionDidFailReceive,
        "uVConnectionDidReceivesError");
}

void PostFormViewController::Post_Edit_Icon() {
    UVConnection::instance().sendRequest<PostFormViewController>(
        AppSettings::shared().apiURL(model_.kind().modifyPath),
        model_.modifyParameters(editedItemID(), Icon_Name_Field_->text(), Icon_Details_Field_->text()),
        strongSelf<PostFormViewController>(), &PostFormViewController::EditConnectionDidReceivesData,
        "EditConnectionDidReceivesData", &PostFormViewController::uVConnectionDidFailReceive,
        "EditConnectionDidReceivesError");
}

void PostFormViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    postDidReceive(n, "Posting is completed.", model_.kind().postedMessage);
}

void PostFormViewController::EditConnectionDidReceivesData(const kit::Notification& n) {
    postDidReceive(n, "Confirmation", "Transaction has completed.");
}

void PostFormViewController::postDidReceive(const kit::Notification& n, const std::string& title,
                                            const std::string& message) {
    isPosting_ = false;
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (const kit::Error* error = analyzed.asError()) {
        uVConnectionDidReceivesError(error->description);
        return;
    }
    if (const kit::Dict* reply = analyzed.asDict()) {
        activityView_->setHidden(true);
        if ((*reply)["status"].intValue() == 1) {
            alert(localized(title), localized(message), localized("Yes"));
            auto& defaults = kit::UserDefaults::standard();
            defaults.setBool(true, "isNeedMypageReload");
            defaults.synchronize();
            if (auto navigation = navigationController()) navigation->popViewController(true);
        } else {
            alert(localized("Error"), localized(replyMessageText(*reply)), "OK");
        }
    }
    setButtonEnabled(true);
}

void PostFormViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    isPosting_ = false;
    // A failed request carries no error of its own, so the message is empty.
    uVConnectionDidReceivesError("");
}

void PostFormViewController::uVConnectionDidReceivesError(const std::string& description) {
    alert(localized("Connection failed."), description, "OK");
    activityView_->setHidden(true);
    setButtonEnabled(true);
}
