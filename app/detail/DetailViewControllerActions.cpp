// The detail screens' actions on the item: like and unlike, the comment list, deleting an own
// comment, the report, and editing or deleting an own item; with the alerts and sheets they use.
#include "core/AppDelegate.h"
#include "core/CounterStep.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVContentRecord.h"
#include "core/ui/AttentionWebView.h"
#include "core/ui/LeaveNavigation.h"
#include "core/ui/LocalizedAlert.h"
#include "detail/DetailViewController.h"
#include "detail/IconCommentListViewController.h"
#include "community/IconLikeListViewController.h"
#include "account/SettingViewController.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

// Does nothing when the screen is not inside a navigation controller; every screen opened from
// these detail files is pushed through here, animated.
void DetailViewController::push(std::shared_ptr<kit::ViewController> screen) {
    if (auto navigation = navigationController()) navigation->pushViewController(std::move(screen), true);
}

// Sheets rise in the screen's window.
void DetailViewController::showSheet(kit::ActionSheet& sheet) {
    // Falls back to the screen's own view when that view has no window.
    auto window = view()->window();
    sheet.showInView(window ? std::static_pointer_cast<kit::View>(window) : view());
}

void DetailViewController::showAlert(const std::string& title, const std::string& message, int tag) {
    // A one-button alert with this screen as its delegate: the not-found alert's button reads
    // "OK", and every other alert's reads a localized "Yes".
    auto alert = kit::AlertView::create(title, message, weakSelf<kit::AlertViewDelegate>(),
                                        tag == kNotFoundAlertTag ? "OK" : localized("Yes"));
    alert->setTag(tag);
    alert->show();
}

void DetailViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    // The kind's tags are member values, not constants, so they cannot be case labels; they are
    // tested before the switch.
    if (alert.tag() == kind_.reportAlertTag) {
        // Any button but 1 abandons the report and only puts the keyboard away; the typed reason
        // stays in the field.
        if (buttonIndex != 1) {
            report_.field()->resignFirstResponder();
            return;
        }
        // An empty reason stops here with an information alert and leaves the keyboard up. Kinds
        // that do not need a reason send even an empty field.
        if (kind_.reportNeedsReason && report_.field()->text().empty()) {
            showAlert(localized("Error"), localized("Please enter the report."), kInformationAlertTag);
            return;
        }
        // pushSendButton reads the text before the keyboard goes. The field is cleared only when
        // the report succeeds, so a failed send keeps it.
        pushSendButton();
        report_.field()->resignFirstResponder();
        return;
    }
    if (alert.tag() == kind_.settingsAlertTag) {
        // Reached from the unlinked-network alert that shareTo shows.
        if (buttonIndex == 1) push(SettingViewController::create());
        return;
    }
    switch (alert.tag()) {
        // Both deletion confirmations are created with "No" as the cancel button and "Yes" after
        // it; only index 1 sends the request.
        case kDeleteItemAlertTag:
            if (buttonIndex == 1) sendItemDelete();
            break;
        case kDeleteCommentAlertTag:
            if (buttonIndex == 1) sendCommentDelete();
            break;
        // Leaves the whole navigation stack, going back to its root.
        case kNotFoundAlertTag:
            if (buttonIndex == 0)
                if (auto navigation = navigationController()) navigation->popToRootViewController(true);
            break;
        // Any other tag belongs to the kind and goes to kindAlertClicked.
        default: kindAlertClicked(alert, buttonIndex); break;
    }
}

void DetailViewController::actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) {
    if (sheet.tag() == kShareSheetTag) {
        // The sheet lists three networks, or four when the kind shares to LINE. Indices 0 to 2 (or
        // 3) go to shareTo in that order, and anything else is dropped.
        if (buttonIndex >= 0 && buttonIndex <= (kind_.sharesToLINE ? 3 : 2)) shareTo(buttonIndex);
        return;
    }
    // Sheets other than the share and edit sheets belong to the kind.
    if (sheet.tag() != kEditSheetTag) {
        kindSheetClicked(sheet, buttonIndex);
        return;
    }
    // Button 0 is the kind's edit text and button 1 its delete text, in the order showActionSheet
    // gives them. Deleting asks again before sendItemDelete runs.
    if (buttonIndex == 0) {
        openEditForm();
    } else if (buttonIndex == 1) {
        auto alert = kit::AlertView::create(localized("Confirmation"), localized("Are you sure to delete this?"),
                                            weakSelf<kit::AlertViewDelegate>(), localized("No"), {localized("Yes")});
        alert->setTag(kDeleteItemAlertTag);
        alert->show();
    }
}

// Like and unlike: the button answers at once; the count follows a successful reply.

void DetailViewController::Push_LikeButton(kit::Button& sender) {
    // The button is disabled first, also for a guest or while loading, where nothing is sent.
    sender.setEnabled(false);
    if (!isDataSet_ || !isLogin_) return;
    // The selected state says whether the item is liked now: not selected sends the like request,
    // selected sends the unlike. The selection flips at once, before any reply; only
    // likeDidReceive changes the count.
    const bool liked = sender.isSelected();
    // The id goes as decimal text under the kind's id key, which is the key answersShownItem reads
    // back from the request.
    kit::Dict params{{kind_.idKey, std::to_string(recordID())}};
    if (!liked)
        sendAction(kind_.like, std::move(params), &DetailViewController::DoLikeDidReceive,
                   &DetailViewController::DoLikeDidFailReceive);
    else
        sendAction(kind_.unlike, std::move(params), &DetailViewController::DoNotLikeDidReceive,
                   &DetailViewController::DoNotLikeDidFailReceive);
    sender.setSelected(!liked);
}

// Matches a reply to this screen by the id in the request's parameters. A notification without a
// request, or with another item's id, is not this screen's.
bool DetailViewController::answersShownItem(const kit::Notification& n) const {
    auto request = n.objectAs<UVConnectionNotification>();
    return request && request->param()[kind_.idKey].integerValue() == recordID();
}

// change is +1 for a like and -1 for an unlike.
void DetailViewController::DoLikeDidReceive(const kit::Notification& n) { likeDidReceive(n, 1); }
void DetailViewController::DoNotLikeDidReceive(const kit::Notification& n) { likeDidReceive(n, -1); }
void DetailViewController::DoLikeDidFailReceive(const kit::Notification& n) {
    if (answersShownItem(n)) likeDidFail();
}
void DetailViewController::DoNotLikeDidFailReceive(const kit::Notification& n) {
    if (answersShownItem(n)) likeDidFail();
}

void DetailViewController::likeDidReceive(const kit::Notification& n, int change) {
    // The reply is analysed before the id check, for every notification that reaches here.
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (!answersShownItem(n)) return;
    // An unreadable reply goes to likeDidFail and a refusal shows its message in the panel; in
    // both cases the record is left as it was.
    if (!successfulReply(
            analyzed, [this] { likeDidFail(); },
            [this](const std::string& message) { showErrorPanel(ErrorPanelMode::ServiceMessage, message); }))
        return;
    auto content = record();
    // steppedCount moves the count by change; when it yields no value, the old count stays. For
    // example, 5 becomes 6 after a like when a value comes back.
    content->setGood_count(steppedCount(content->good_count(), change).value_or(content->good_count()));
    // is_good follows the request: 1 after a like, 0 after an unlike. The reload then redraws the
    // rows from the record.
    content->setIs_good(change > 0 ? 1 : 0);
    table_->reloadData();
}

void DetailViewController::likeDidFail() {
    // The record is untouched on failure, so the reload redraws the rows from the unchanged state.
    showCheckConnectionAlert();
    table_->reloadData();
}

void DetailViewController::Push_LIKEButton(kit::Button& /*sender*/) {
    // Opens the list of users who liked this item, for the kind's contents mode; nothing happens
    // while the item is still loading.
    if (!isDataSet_) return;
    auto list = IconLikeListViewController::create();
    list->setType("like");
    list->setID(recordID());
    list->setContentsMode(kind_.contentsMode);
    push(list);
}

// The comment list, behind the publication check.

void DetailViewController::openCommentList(bool openInput) {
    if (!record()) return;  // the comment-button row is there before the first reply
    // Unpublished items stop here with the kind's not-open text. This check comes before the
    // loading check, so the alert can show while data loads.
    if (isNotOpen()) {
        showLocalizedAlert("Error", notOpenText(), "Yes");
        return;
    }
    if (!isDataSet_) return;
    auto list = IconCommentListViewController::create();
    // openInput is true from the comment-button row, and false from the top row's comment button
    // and from the more-comments row.
    list->setCheckFrom(openInput);
    list->setContentsCheck(kind_.contentsMode);
    // Mode 0 passes the id as an icon, 1 as a wallpaper, and any other mode as a stamp.
    switch (kind_.contentsMode) {
        case 0: list->setIconID(recordID()); break;
        case 1: list->setWallpaperID(recordID()); break;
        default: list->setStampID(recordID()); break;
    }
    push(list);
}

void DetailViewController::ClickTopCellCommentButton(kit::Button& /*sender*/) { openCommentList(false); }
void DetailViewController::ClickDoComment(kit::Button& /*sender*/) { openCommentList(true); }

void DetailViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) {
    // Only row 0 of the comments section acts, and only when it is the more-comments row. A guest
    // gets a login alert instead of the list.
    if (comments_.check_morecomment_cell() && indexPath.section == commentsSectionIndex() && indexPath.row == 0) {
        if (!isLogin_)
            showLocalizedAlert("Error", "Login please.", "Yes");
        else
            openCommentList(false);
    }
    // Every row is deselected, whichever it was.
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// Deleting an own comment.

void DetailViewController::Push_Comment_Delete(kit::Button& sender) {
    // The button's tag is the comment id set in commentsCell. It is kept here because the request
    // is sent only later, when the confirmation alert is answered.
    delete_comment_id_ = sender.tag();
    auto alert = kit::AlertView::create(localized("Confirmation"), localized("Are you sure to delete this?"),
                                        weakSelf<kit::AlertViewDelegate>(), localized("No"), {localized("Yes")});
    alert->setTag(kDeleteCommentAlertTag);
    alert->show();
}

void DetailViewController::sendCommentDelete() {
    // Marks which request is under way; the comment deletion, the item deletion and the report all
    // share uVConnectionDidFailReceive.
    nowSendAPI_ = Request::CommentDeletion;
    sendAction(kind_.deleteComment,
               kit::Dict{{"target_comment_id", std::to_string(delete_comment_id_)}, {"mode", kind_.commentMode}},
               &DetailViewController::CommentDeleteDidReceive, &DetailViewController::uVConnectionDidFailReceive);
}

// The reply of a comment deletion, item deletion or report when it succeeded; otherwise the
// failure is shown (a refusal in the panel's mode 2, an unreadable reply in mode 1) and nothing.
const kit::Dict* DetailViewController::succeededReply(const kit::Notification& n, kit::Value& analyzed) {
    analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    return successfulReply(
        analyzed, [this] { uVConnectionDidReceivesError(); },
        [this](const std::string& message) { showErrorPanel(ErrorPanelMode::ServiceMessage, message); });
}

void DetailViewController::CommentDeleteDidReceive(const kit::Notification& n) {
    kit::Value analyzed;
    if (!succeededReply(n, analyzed)) return;
    showLocalizedAlert("Confirmation", "Transaction has completed.", "Yes");
    // Reloads the item so the comment rows and counts come from the server again.
    getDataFromServer(itemID_);
}

// Deleting an own item, from the edit sheet.

void DetailViewController::showActionSheet(kit::BarButtonItem& /*sender*/) {
    // Button 0 edits and button 1 deletes, the order actionSheetClickedButtonAtIndex reads.
    auto sheet = kit::ActionSheet::create(localized("Edit"), weakSelf<kit::ActionSheetDelegate>(), localized("Cancel"),
                                          std::nullopt, {localized(kind_.editText), localized(kind_.deleteText)});
    sheet->setTag(kEditSheetTag);
    showSheet(*sheet);
}

void DetailViewController::sendItemDelete() {
    // Sets the same kind of request marker as sendCommentDelete.
    nowSendAPI_ = Request::ItemDeletion;
    sendAction(kind_.deleteItem, kit::Dict{{kind_.idKey, std::to_string(recordID())}},
               &DetailViewController::ItemDeleteDidReceive, &DetailViewController::uVConnectionDidFailReceive);
}

void DetailViewController::ItemDeleteDidReceive(const kit::Notification& n) {
    kit::Value analyzed;
    if (!succeededReply(n, analyzed)) return;
    // The kind's deleted text is shown first, then the screen leaves the navigation.
    showLocalizedAlert("Confirmation", kind_.deletedText, "Yes");
    leaveNavigation();
}

// The deleted item's screen goes, also from under a screen pushed on it meanwhile.
void DetailViewController::leaveNavigation() { ::leaveNavigation(strongSelf<kit::ViewController>()); }

// The report: the rules overlay, then the reason.

void DetailViewController::pushReportButton(kit::Button& /*sender*/) { hideAboutReportView(false); }

void DetailViewController::hideAboutReportView(bool hide) {
    // true takes the rules overlay off the view. false puts it on, with this screen as its host
    // and with the item id.
    if (hide)
        ReportFlow::hideRules(*view());
    else
        ReportFlow::showRules(*view(), strongSelf<AttentionWebViewHost>(), recordID());
}

void DetailViewController::Push_AlertWebviewOKButton(kit::Object& /*sender*/) {
    // The overlay goes before the reason alert rises, and the alert starts with an empty text.
    hideAboutReportView(true);
    showWithTitle(localized("The reason why you report"), "");
}

void DetailViewController::Push_AlertWebviewCloseButton(kit::Object& /*sender*/) { hideAboutReportView(true); }

void DetailViewController::showWithTitle(const std::string& title, const std::string& text) {
    // Tagged with the kind's report tag, so its buttons come to the first branch of
    // alertViewClickedButtonAtIndex.
    report_.showReasonAlert(title, text, weakSelf<kit::AlertViewDelegate>(), kind_.reportAlertTag);
}

void DetailViewController::pushSendButton() {
    nowSendAPI_ = Request::Report;
    // Sends the field's current text as the comment, together with the item id.
    sendAction(kind_.report, kit::Dict{{"comment", report_.field()->text()}, {kind_.idKey, recordID()}},
               &DetailViewController::DoReportDidReceive, &DetailViewController::uVConnectionDidFailReceive);
}

void DetailViewController::DoReportDidReceive(const kit::Notification& n) {
    kit::Value analyzed;
    if (!succeededReply(n, analyzed)) return;
    // Cleared only on success, so a later report starts with an empty field.
    report_.field()->setText("");
    showLocalizedAlert("Confirmation", "Contents were sent.", "Yes");
}
