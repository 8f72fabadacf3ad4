// Going public (the review status and the posting rules page) and sending the form.
#include "core/ActionRequest.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/MypageReload.h"
#include "core/ReplyMessage.h"
#include "core/RulePage.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/IconImage.h"
#include "core/ui/LocalizedAlert.h"
#include "foundation/UserDefaults.h"
#include "posting/PostFormViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/WebView.h"

namespace {

// The stored statuses for which going public first asks the service; any other stored value makes
// the item public at once.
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

// Its answer reaches the form also while another screen covers it, so the overlay never stays up.
void PostFormViewController::getUserStatus() {
    // The overlay raised here is lowered by both UserStatusDidReceive and
    // UserStatusDidFailReceive.
    activityView_->setHidden(false);
    const auto form = strongSelf<PostFormViewController>();
    ActionRequest::send("/user/show_status", {}, "UserStatusDidReceive",
                        ActionRequest::toScreen(form, &PostFormViewController::UserStatusDidReceive),
                        "UserStatusDidFailReceive",
                        ActionRequest::toScreen(form, &PostFormViewController::UserStatusDidFailReceive));
}

void PostFormViewController::UserStatusDidReceive(const kit::Notification& n) {
    // A reply that does not analyse to a dictionary is treated as a failed request, which shows
    // the error panel and lowers the overlay.
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = analyzed.asDict();
    if (!reply) {
        UserStatusDidFailReceive(n);
        return;
    }
    activityView_->setHidden(true);
    // Any status other than 1 is a refusal: the reply's message is shown and the open level is
    // left as it was.
    if ((*reply)["status"].integerValue() != 1) {
        showLocalizedAlert("Error", replyMessageText(*reply), "OK");
        return;
    }
    const std::string status = (*reply)["result"]["user_status"].stringValue();
    // For "standard" and "beginner" the form shows the rules page and the notice and becomes
    // public; cancelling on the rules page sets it back to private. "wait" only gives notice and
    // keeps the level. Any other answer makes the item public without showing the rules.
    if (status == "standard" || status == "beginner") {
        showRuleWebview();
        showLocalizedAlert("Confirmation",
                           "To be made public, this item must pass a review to confirm that it does not violate our "
                           "image review standards. Until we determine that this item may be publicly released, no "
                           "more items may be posted publicly. After it passes the review, more items may be publicly "
                           "posted without restriction. ",
                           "Yes");
        setOpen(true);
    } else if (status == "wait") {
        showLocalizedAlert("Confirmation",
                           "The last item posted is currently under review. Until it is approved, items cannot be "
                           "posted publicly. The result of the review will be made available under 'News' within "
                           "three days (not including weekends or holidays.) *These restrictions do not apply to "
                           "items not posted publicly.",
                           "Yes");
    } else {
        setOpen(true);
    }
}

void PostFormViewController::UserStatusDidFailReceive(const kit::Notification& /*n*/) {
    // The form is passed as the panel's host, so Reload and Close come back to
    // Push_ErrorAlertReloadButton and Push_ErrorAlertCloseButton.
    if (auto app = AppDelegate::shared())
        app->errorAlertViewHidden(false, ErrorPanelMode::ConnectionFailed, strongSelf<ErrorAlertHost>(), "");
    activityView_->setHidden(true);
}

void PostFormViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    // The panel is hidden before asking again; getUserStatus raises the overlay once more.
    if (auto app = AppDelegate::shared())
        app->errorAlertViewHidden(true, ErrorPanelMode::None, strongSelf<ErrorAlertHost>(), "");
    getUserStatus();
}

void PostFormViewController::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared())
        app->errorAlertViewHidden(true, ErrorPanelMode::None, strongSelf<ErrorAlertHost>(), "");
}

// The posting rules page.

void PostFormViewController::showRuleWebview() {
    _publicPostRuleView->setHidden(false);
    // The caption is set only when the kind gives one; otherwise the label keeps its existing
    // text.
    if (!model_.kind().ruleCaption.empty()) _publicPostRuleLabel->setText(localized(model_.kind().ruleCaption));
    // The indicator stays up until the page finishes or fails to load, or until a rule command
    // closes the page.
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
    // Requests that are not rule commands load normally. Every command is consumed by returning
    // false; a command other than the two handled here has no effect.
    const auto command = rulePageCommand(webView, request.url);
    if (!command) return true;
    if (*command == "rule_cancel") {
        _publicPostRuleView->setHidden(true);
        // Cancelling undoes the public choice made in UserStatusDidReceive; agreeing keeps it
        // public.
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
    // Also turns off the application's network activity indicator.
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void PostFormViewController::webViewDidFailLoadWithError(kit::WebView& /*webView*/, const kit::Error& /*error*/) {
    indicatorHidden(true);
}

// Sending.

void PostFormViewController::pushPostNewIconButton(kit::Button& /*sender*/) {
    // A second tap while a post is in flight is ignored; isPosting_ is cleared only in postEnded.
    if (isPosting_) return;
    setButtonEnabled(false);
    // Only the title is checked here. Empty text re-enables the button and sends nothing, but a
    // title of spaces passes.
    if (Icon_Name_Field_->text().empty()) {
        showLocalizedAlert("Error", "Please enter Title.", "Yes");
        setButtonEnabled(true);
        return;
    }
    activityView_->setHidden(false);
    isPosting_ = true;
    // A value of 1 sends a new item; any other value edits the item given by editedItemID.
    if (Check_New_Post_ == 1)
        Post_New_Icon();
    else
        Post_Edit_Icon();
}

void PostFormViewController::Post_New_Icon() {
    // The new item's picture is taken from the preview's image.
    sendPost(model_.kind().createPath,
             model_.createParameters(Icon_Name_Field_->text(), Icon_Details_Field_->text(), icon_image_->image()),
             "uVConnectionDidReceivesData", "uVConnectionDidReceivesError", "Posting is completed.",
             model_.kind().postedMessage);
}

void PostFormViewController::Post_Edit_Icon() {
    sendPost(model_.kind().modifyPath,
             model_.modifyParameters(editedItemID(), Icon_Name_Field_->text(), Icon_Details_Field_->text()),
             "EditConnectionDidReceivesData", "EditConnectionDidReceivesError", "Confirmation",
             "Transaction has completed.");
}

// The reply is handled also when the form is covered or gone: the item exists at the service, so the
// user is told and the own page is marked stale either way.
void PostFormViewController::sendPost(const std::string& path, kit::Dict params, std::string finishName,
                                      std::string failName, std::string title, std::string message) {
    // The handlers hold the form only weakly, so a pending post does not keep it alive. When it
    // has gone, lock yields null and only the alerts and the stale mark run.
    const std::weak_ptr<PostFormViewController> form = strongSelf<PostFormViewController>();
    ActionRequest::send(
        path, std::move(params), std::move(finishName),
        [form, title = std::move(title), message = std::move(message)](const kit::Notification& n) {
            postDidReceive(form.lock(), n, title, message);
        },
        std::move(failName), [form](const kit::Notification&) { postDidFail(form.lock()); });
}

void PostFormViewController::postDidReceive(const std::shared_ptr<PostFormViewController>& form,
                                            const kit::Notification& n, const std::string& title,
                                            const std::string& message) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // successfulReply shows its own alert for a connection failure or a refusal and then yields
    // null, so only postEnded(false) follows.
    const kit::Dict* reply = successfulReply(
        analyzed, [](const std::string& description) { showConnectionFailedAlert(description); },
        [](const std::string& refusal) { showLocalizedAlert("Error", refusal, "OK"); });
    if (reply) {
        showLocalizedAlert(title, message, "Yes");
        markMypageStale();
    }
    // The form is reset only if it still exists; either way the alerts have already been shown.
    if (form) form->postEnded(reply != nullptr);
}

// A failed request carries no error of its own, so the message is empty.
void PostFormViewController::postDidFail(const std::shared_ptr<PostFormViewController>& form) {
    showConnectionFailedAlert("");
    if (form) form->postEnded(false);
}

// The form takes input again; after a post or an edit it returns to where it came from.
void PostFormViewController::postEnded(bool posted) {
    // Clearing the flag and lowering the overlay come first, so a refused post can be sent again
    // with every value kept.
    isPosting_ = false;
    activityView_->setHidden(true);
    setButtonEnabled(true);
    if (!posted) return;
    // The form is popped only after success, and only when it sits in a navigation controller.
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
