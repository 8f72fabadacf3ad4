// The comment list's input box (opening, closing, the 100-unit rule), posting, deleting an own
// comment, the commenters' pages, and copying a comment for the translation page.
#include "core/AppDelegate.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LocalizedAlert.h"
#include "community/UserPageOpening.h"
#include "detail/CommentTranslateViewController.h"
#include "detail/IconCommentListViewController.h"
#include "foundation/UserDefaults.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Pasteboard.h"
#include "ui/TextUnits.h"

namespace {

// The defaults key that tells the kind's screens to load again after a post.
const char* reloadKey(int kind) {
    // Kinds 0 and 1 each have their own key. Any other value, not only 2, gets the third key, so
    // every kind marks some screen for reload.
    switch (kind) {
        case 0: return "isNeedIconReload";
        case 1: return "isNeedWPReload";
        default: return "isNeedSTReload";
    }
}

}  // namespace

// The input box.

void IconCommentListViewController::hideCommentView(bool hide) {
    // The animation blocks hold only a weak reference, so a controller that goes away during the
    // fade is not kept alive, and its blocks then do nothing.
    const auto weak = weakSelf<IconCommentListViewController>();
    if (!hide) {
        // Showing starts from alpha 0 and unhidden so that the fade-in is visible. The keyboard is
        // raised inside the animation block.
        _commentView->setAlpha(0);
        _commentView->setHidden(false);
        kit::animate(
            kInputBoxDuration,
            [weak] {
                if (auto self = weak.lock()) {
                    self->_commentView->setAlpha(1);
                    self->_commentTextField->becomeFirstResponder();
                }
            },
            {}, kit::AnimationOptionAllowUserInteraction);
        return;
    }
    // Hiding fades out first and sets hidden only in the completion, so the box stays on screen
    // until the fade ends. The completion hides it whether or not the animation finished.
    kit::animate(
        kInputBoxDuration,
        [weak] {
            if (auto self = weak.lock()) {
                self->_commentTextField->resignFirstResponder();
                self->_commentView->setAlpha(0);
            }
        },
        [weak](bool /*finished*/) {
            if (auto self = weak.lock()) self->_commentView->setHidden(true);
        });
}

void IconCommentListViewController::pushDoCommentButton(kit::Button& /*sender*/) {
    // Mode 0 is a plain comment, and in this mode sendComment leaves out comment_id.
    _comment_mode = 0;
    hideCommentView(false);
}

void IconCommentListViewController::Push_RepButton(kit::Button& sender) {
    // The button's tag is the comment's row. A tag with no comment returns before the box opens.
    const UVComment* comment = commentAt(sender.tag());
    if (!comment) return;
    hideCommentView(false);
    _commentToLabel->setHidden(false);
    _commentToUserNameLabel->setHidden(false);
    // A missing user name shows just "To:".
    _commentToUserNameLabel->setText("To:" + comment->user_name().value_or(""));
    // The id is stored before the mode switches to 1, so the next sendComment sends this comment's
    // id as comment_id.
    _rep_comment_id = comment->comment_id();
    _comment_mode = 1;
}

void IconCommentListViewController::pushCancelButton(kit::Button& /*sender*/) {
    _commentToLabel->setHidden(true);
    _commentToUserNameLabel->setHidden(true);
    hideCommentView(true);
}

void IconCommentListViewController::closeKeyboard(kit::Button& /*sender*/) { _commentTextField->resignFirstResponder(); }

void IconCommentListViewController::showCount(int count) { CountLabel_->setText(std::to_string(count)); }

bool IconCommentListViewController::textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                                                   const std::string& replacement) {
    // A typed return closes the keyboard instead of entering a newline, so a comment cannot
    // contain a line break typed this way.
    if (replacement == "\n") {
        view.resignFirstResponder();
        return false;
    }
    // The length is measured on the text as it would be after the edit, in UTF-16 units. For
    // example, with a limit of 100 and 95 units present, pasting 6 would make 101, so the edit is
    // refused and the counter shows 0. Pasting 5 makes 100, which is accepted and also shows 0.
    const auto length = static_cast<int>(kit::utf16Length(kit::replacingRange(view.text(), range, replacement)));
    if (length > kMaxCommentLength) {
        showCount(0);
        return false;
    }
    showCount(kMaxCommentLength - length);
    return true;
}

// Posting.

void IconCommentListViewController::pushCommentSendButton(kit::Button& /*sender*/) {
    // An empty box sends nothing and only drops the keyboard; the box stays open.
    if (_commentTextField->text().empty()) {
        _commentTextField->resignFirstResponder();
        return;
    }
    // The box hides and the loading view shows before the request goes out. endBusy in
    // succeededReply is called on every reply.
    hideCommentView(true);
    LoadView_->setHidden(false);
    sendComment();
}

void IconCommentListViewController::sendComment() {
    // _nowSendAPI records which request is in flight, so it is set before sendAction.
    _nowSendAPI = Request::Post;
    kit::Dict params = kindParams();
    params.set("comment", _commentTextField->text());
    // The reply target is added only in mode 1; the text is sent as typed.
    if (_comment_mode == 1) params.set("comment_id", std::to_string(_rep_comment_id));
    sendAction("/comment/make", std::move(params), &IconCommentListViewController::SubmitCommentDidReceivesData,
               "SubmitCommentDidReceivesData", "SubmitCommentDidReceivesError");
}

const kit::Dict* IconCommentListViewController::succeededReply(const kit::Notification& n, kit::Value& analyzed) {
    // The notification is parsed into the caller's `analyzed`. successfulReply runs the first
    // callback for a connection error and the second with the service's message. Callers treat a
    // null reply as failure and stop.
    analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed, [this] { uVConnectionDidReceivesError(); },
        [this](const std::string& message) { showErrorPanel(ErrorPanelMode::ServiceMessage, message); });
    // endBusy runs on success and failure alike.
    endBusy();
    return reply;
}

void IconCommentListViewController::SubmitCommentDidReceivesData(const kit::Notification& n) {
    kit::Value analyzed;
    if (!succeededReply(n, analyzed)) return;
    // The text is cleared and the counter reset to the full limit only after a successful post, so
    // a failed post keeps what was typed.
    _commentTextField->resignFirstResponder();
    _commentTextField->setText("");
    showCount(kMaxCommentLength);
    restartList();
    auto& defaults = kit::UserDefaults::standard();
    // The flag is stored under this content kind's key and synchronized at once.
    defaults.setBool(true, reloadKey(contentsCheck_));
    defaults.synchronize();
}

// Deleting an own comment.

void IconCommentListViewController::askDelete(std::int64_t commentID) {
    // The id waits in delete_comment_id_ until the alert is answered. A second askDelete before
    // then replaces it.
    delete_comment_id_ = commentID;
    auto alert = kit::AlertView::create(localized("Confirmation"), localized("Are you sure to delete this?"),
                                        weakSelf<kit::AlertViewDelegate>(), localized("No"), {localized("Yes")});
    // The tag lets alertViewClickedButtonAtIndex tell this alert apart. "No" is the cancel button,
    // so "Yes" arrives as index 1.
    alert->setTag(kDeleteAlertTag);
    alert->show();
}

// These three buttons carry the comment id itself in their tag, unlike Push_RepButton, whose tag
// is a row.
void IconCommentListViewController::Push_Comment_Delete(kit::Button& sender) { askDelete(sender.tag()); }
void IconCommentListViewController::Push_MyIconImage(kit::Button& sender) { askDelete(sender.tag()); }
void IconCommentListViewController::Push_MyNameButton(kit::Button& sender) { askDelete(sender.tag()); }

void IconCommentListViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    if (alert.tag() != kDeleteAlertTag || buttonIndex != 1) return;
    LoadView_->setHidden(false);
    sendDelete();
}

void IconCommentListViewController::sendDelete() {
    _nowSendAPI = Request::Deletion;
    // Only "mode" is taken from kindParams; its other fields are not sent.
    kit::Dict params{{"target_comment_id", std::to_string(delete_comment_id_)}, {"mode", kindParams()["mode"]}};
    sendAction("/comment/delete", std::move(params), &IconCommentListViewController::CommentDeleteDidReceivesData,
               "CommentDeleteDidReceivesData", "CommentDeleteDidReceivesError");
}

void IconCommentListViewController::CommentDeleteDidReceivesData(const kit::Notification& n) {
    kit::Value analyzed;
    if (!succeededReply(n, analyzed)) return;
    // Failures were already reported inside succeededReply, so only success reaches the
    // confirmation and the reload.
    showLocalizedAlert("Confirmation", "Transaction has completed.", "Yes");
    restartList();
}

// Commenters' pages.

void IconCommentListViewController::openUser(std::int64_t userID, bool ownPageForSelf) {
    // ownPageForSelf picks OwnPage::ForSignedInUser; otherwise OwnPage::Never is used.
    pushUserPage(navigationController(), userID, ownPageForSelf ? OwnPage::ForSignedInUser : OwnPage::Never);
}

void IconCommentListViewController::Push_IconImage(kit::Button& sender) {
    // Picture and name buttons are tagged with the row, so the user id comes from the comment.
    if (const UVComment* comment = commentAt(sender.tag())) openUser(comment->user_id(), true);
}

void IconCommentListViewController::Push_NameButton(kit::Button& sender) { Push_IconImage(sender); }

// This button's tag is the user id itself, and it never opens as an own page.
void IconCommentListViewController::Push_RepNameButton(kit::Button& sender) { openUser(sender.tag(), false); }

// Copy and translate.

void IconCommentListViewController::copyText(const std::string& text) {
    // cutText_ holds the copied text until presentTranslation clears it.
    cutText_ = text;
    kit::Pasteboard::general()->setValue(kit::Value(text), kit::kPasteboardTypeUTF8PlainText);
}

void IconCommentListViewController::Push_CommentTranslateButton(kit::Button& sender) {
    // A missing description copies an empty string. Copying does not open the page here.
    if (const UVComment* comment = commentAt(sender.tag())) copyText(comment->description().value_or(""));
}

void IconCommentListViewController::pushTranslateButton(kit::Button& /*sender*/) {
    // With an empty box the translation page opens directly. With text, the text is only copied.
    if (_commentTextField->text().empty())
        presentTranslation();
    else
        copyText(_commentTextField->text());
}

void IconCommentListViewController::pasteboardCopy(const kit::Notification& /*n*/) {
    showLocalizedAlert("The comment was copied.",
                       "After a long press in the input form, select 'paste' to paste the copied content.", "OK");
    presentTranslation();
}

void IconCommentListViewController::presentTranslation() {
    auto navigation = kit::NavigationController::create(CommentTranslateViewController::create());
    navigation->setModalPresentationStyle(kit::ModalPresentationStyle::FullScreen);
    navigation->setModalTransitionStyle(kit::ModalTransitionStyle::CoverVertical);
    presentViewController(navigation, true);
    // cutText_ is cleared every time the page is presented.
    cutText_.clear();
}
