// Another user's page: blocking, unblocking and reporting the user, and the help page about them.
#include "account/SettingDetailViewController.h"
#include "community/UserPageTopViewController.h"
#include "core/ActionRequest.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LocalizedAlert.h"
#include "ui/AlertView.h"
#include "ui/Window.h"

namespace {

// The page ID that the action sheet's help choice gives the settings detail screen, which then
// shows that page.
constexpr int kHelpPage = 8;

}  // namespace

// The choice: block, report, help; "Cancel" last.
void UserPageTopViewController::showActionSheet() {
    // The three titles, in this order, are indices 0, 1 and 2 in
    // `actionSheetClickedButtonAtIndex`; reordering them changes what each tap does.
    auto sheet = kit::ActionSheet::create(
        "", weakSelf<kit::ActionSheetDelegate>(), localized("Cancel"), std::nullopt,
        {localized("Block this user."), localized("Report this user."), localized("What is 'Report Function'")});
    // Shown over the whole window when the view is in one, else over the view itself.
    auto window = view()->window();
    sheet->showInView(window ? std::static_pointer_cast<kit::View>(window) : view());
}

void UserPageTopViewController::actionSheetClickedButtonAtIndex(kit::ActionSheet& /*sheet*/, int buttonIndex) {
    switch (buttonIndex) {
        case 0: {
            // Only `is_block() == 1` counts as blocked; a missing user counts as not blocked, so
            // the alert offers blocking.
            const bool blocked = user_ && user_->is_block() == 1;
            // The same alert serves both directions, with "Yes" as index 1; `pageAlertClicked`
            // reads the block state again rather than being told it.
            auto alert = kit::AlertView::create(
                localized(blocked ? "You have already blocked this user." : "Confirmation"),
                localized(blocked ? "Will you unlock the blocking?" : "Will you block this user?"),
                weakSelf<kit::AlertViewDelegate>(), localized("No"), {localized("Yes")});
            // The tag is how `pageAlertClicked` tells this alert from the report's reason alert.
            alert->setTag(kBlockAlertTag);
            alert->show();
            break;
        }
        // Reporting starts with the rules view; the reason alert comes only from its OK button.
        case 1: hideAboutReportView(false); break;
        case 2: {
            auto help = SettingDetailViewController::create();
            help->setPageID(kHelpPage);
            help->setHidesBottomBarWhenPushed(true);
            push(help);
            break;
        }
        default: break;
    }
}

void UserPageTopViewController::pageAlertClicked(kit::AlertView& alert, int buttonIndex) {
    // The keyboard goes away whichever button is tapped; only index 1 sends the reason.
    if (alert.tag() == kReportAlertTag) {
        report_.field()->resignFirstResponder();
        if (buttonIndex == 1) pushSubmitButton();
        return;
    }
    // "No", or an alert with any other tag, does nothing.
    if (alert.tag() != kBlockAlertTag || buttonIndex != 1) return;
    using Self = UserPageTopViewController;
    // Block and unblock differ only in path, notification names and success handler; both use
    // `UserBlockDidFailReceive` for a failed connection.
    const struct {
        const char* path;
        const char* finishName;
        void (Self::*finish)(const kit::Notification&);
        const char* failName;
    } block{"/user/block", "UserBlockDidReceivesData", &Self::UserBlockDidReceivesData, "UserBlockDidReceivesError"},
        unblock{"/user/unblock", "UserUnBlockDidReceivesData", &Self::UserUnBlockDidReceivesData,
                "UserUnBlockDidReceivesError"};
    // Chosen when "Yes" is tapped: `is_block() == 1` sends unblock; anything else, a null user
    // included, sends block.
    const auto& request = user_ && user_->is_block() == 1 ? unblock : block;
    // `toScreen` keeps only a weak handle to it, so a reply that arrives after the screen is gone
    // is dropped.
    auto self = strongSelf<Self>();
    ActionRequest::send(request.path, target(), request.finishName, ActionRequest::toScreen(self, request.finish),
                        request.failName, ActionRequest::toScreen(self, &Self::UserBlockDidFailReceive));
}

void UserPageTopViewController::UserBlockDidReceivesData(const kit::Notification& n) {
    blockDidReceive(n, "This user was blocked by you.");
}

void UserPageTopViewController::UserUnBlockDidReceivesData(const kit::Notification& n) {
    blockDidReceive(n, "Transaction has completed.");
}

// A success is confirmed and the page reloads with the new block mark; a refusal shows the
// server's text as the connection alert's message.
void UserPageTopViewController::blockDidReceive(const kit::Notification& n, const char* doneText) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // With no reply, one of the handlers has already run: the first treats the answer as a lost
    // connection, the second shows the refusal.
    const kit::Dict* reply = successfulReply(
        analyzed, [this] { UserBlockDidFailReceive({}); },
        [this](const std::string& message) {
            showLocalizedAlert("Connection failed.", message, "OK");
            activityView()->fadeOut();
        });
    if (!reply) return;
    showLocalizedAlert("Confirmation", doneText, "Yes");
    reloadAfterAction();
}

void UserPageTopViewController::UserBlockDidFailReceive(const kit::Notification& /*n*/) {
    // Used both for a failed connection and for an answer the first handler in `blockDidReceive`
    // rejects.
    showCheckConnectionAlert();
    activityView()->fadeOut();
}

// The report: the rules first, then the reason.

void UserPageTopViewController::hideAboutReportView(bool hide) {
    // Showing takes `userID_`, so the rules view is about the user on this page.
    if (hide)
        ReportFlow::hideRules(*view());
    else
        ReportFlow::showRules(*view(), strongSelf<AttentionWebViewHost>(), userID_);
}

// The rules close before the reason alert opens, with an empty reason.
void UserPageTopViewController::Push_AlertWebviewOKButton(kit::Object& /*sender*/) {
    hideAboutReportView(true);
    showWithTitle(localized("The reason why you report"), "");
}

// Closing the rules ends the report without sending anything.
void UserPageTopViewController::Push_AlertWebviewCloseButton(kit::Object& /*sender*/) { hideAboutReportView(true); }

void UserPageTopViewController::showWithTitle(const std::string& title, const std::string& text) {
    // The tag sends the answer to the report branch of `pageAlertClicked`.
    report_.showReasonAlert(title, text, weakSelf<kit::AlertViewDelegate>(), kReportAlertTag);
}

// An empty reason sends nothing.
void UserPageTopViewController::pushSubmitButton() {
    const std::string reason = report_.field()->text();
    if (reason.empty()) return;
    // Records the report as the request in flight, which `resend` can repeat.
    nowSendAPI_ = Request::Report;
    // The same target parameters as block and unblock, with the reason added as "comment".
    kit::Dict params = target();
    params.set("comment", reason);
    auto self = strongSelf<UserPageTopViewController>();
    ActionRequest::send("/user/report", std::move(params), "DoReportDidReceivesData",
                        ActionRequest::toScreen(self, &UserPageTopViewController::DoReportDidReceivesData),
                        "DoReportDidReceivesError", ActionRequest::toScreen(self, &UserPageTopViewController::reportDidFail));
}

void UserPageTopViewController::DoReportDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // Rejected answers show the connection alert; a refusal shows the server's message in the
    // error panel.
    const kit::Dict* reply = successfulReply(
        analyzed,
        [this] {
            showCheckConnectionAlert();
            activityView()->fadeOut();
        },
        [this](const std::string& message) { showErrorPanel(ErrorPanelMode::ServiceMessage, message); });
    if (!reply) return;
    showLocalizedAlert("Confirmation", "Transaction has completed.", "Yes");
    // The field is cleared only on success, so after a failure the reason is still there for
    // `resend`.
    report_.field()->setText("");
}

void UserPageTopViewController::reportDidFail(const kit::Notification& /*n*/) {
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
}

void UserPageTopViewController::resend(Request request) {
    // Only the report can be sent again; it rereads the field, so it sends whatever reason the
    // field now holds.
    if (request == Request::Report) pushSubmitButton();
}
