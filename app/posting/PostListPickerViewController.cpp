/*
 * Implements the shared picker's list loading. fetchList takes a fresh cached list at once;
 * otherwise it records the request in unanswered_ and sends it, and the reply or failure callback
 * clears unanswered_, then shows rows or an alert. viewWillDisappear turns a still-open request
 * into askAgain_, and viewWillAppear sends it again. addLoadIndicator must run before any fetch,
 * because the spinner methods dereference loadIndicator_ without a check.
 */
#include "posting/PostListPickerViewController.h"

#include "core/AppDelegate.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/ReplyRows.h"
#include "core/UVConnection.h"
#include "core/ui/LocalizedAlert.h"
#include "lists/ListScreen.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"

void PostListPickerViewController::viewWillAppear(bool animated) {
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    if (auto selected = listTable().indexPathForSelectedRow()) listTable().deselectRowAtIndexPath(*selected, animated);
    UVBaseViewController::viewWillAppear(animated);
    // askAgain_ is cleared first so the request is sent again only once. The request is copied out
    // because fetchList reassigns unanswered_, which would otherwise be read while it is replaced.
    if (askAgain_ && unanswered_) {
        askAgain_ = false;
        const Request request = *unanswered_;
        fetchList(request.source, request.finishName, request.failName);
    }
}

void PostListPickerViewController::viewWillDisappear(bool animated) {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    askAgain_ = unanswered_.has_value();
    UVBaseViewController::viewWillDisappear(animated);
}

void PostListPickerViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                            kit::IndexPath indexPath) {
    // Cells drawn before any rows arrive keep their default background.
    if (rows_.empty()) return;
    ListScreen::setRowBackground(cell, indexPath.row);
}

void PostListPickerViewController::addLoadIndicator() {
    const auto root = view();
    loadIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    loadIndicator_->setCenter({root->bounds().width() / 2, root->bounds().height() / 2});
    loadIndicator_->setHidden(true);
    root->addSubview(loadIndicator_);
}

void PostListPickerViewController::fetchList(const ListSource& source, std::string finishName, std::string failName) {
    source_ = source;
    startLoadIndicator();
    if (auto cached = ListCache::freshLists(source)) {
        showRows(*cached);
        stopLoadIndicator();
        return;
    }
    // isDataset_ stays false until showRows runs, so a pending list can be told apart from a shown
    // one.
    isDataset_ = false;
    unanswered_ = Request{source, finishName, failName};
    // unanswered_ took its copies of the two names above, so moving them into the request here
    // leaves it intact.
    UVConnection::instance().sendRequest<PostListPickerViewController>(
        source.address, source.param, strongSelf<PostListPickerViewController>(),
        &PostListPickerViewController::listDidReceivesData, std::move(finishName),
        &PostListPickerViewController::uVConnectionDidFailReceive, std::move(failName));
}

void PostListPickerViewController::listDidReceivesData(const kit::Notification& n) {
    // Cleared before the reply is read, so an error answer is not sent again when the picker
    // reappears.
    unanswered_.reset();
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // successfulReply gives nothing in either failure case. An unreadable reply goes to the
    // connection-failed alert, and a refused one shows "Error" with its message; both stop the
    // spinner.
    const kit::Dict* reply = successfulReply(
        analyzed, [this](const std::string& description) { uVConnectionDidReceivesError(description); },
        [this](const std::string& message) {
            showLocalizedAlert("Error", message, "OK");
            stopLoadIndicator();
        });
    if (!reply) return;
    const kit::Value& lists = (*reply)["result"]["lists"];
    // A missing or non-array "lists" value becomes an empty list, which is still cached and shows
    // no rows.
    const kit::Array entries = lists.isArray() ? *lists.asArray() : kit::Array();
    // source_ is set by every fetchList call, so this guard only matters for a reply that arrives
    // without one.
    if (source_) ListCache::store(*source_, entries);
    showRows(entries);
    stopLoadIndicator();
}

void PostListPickerViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    unanswered_.reset();
    // A failed request carries no error of its own, so the message is empty.
    uVConnectionDidReceivesError("");
}

void PostListPickerViewController::uVConnectionDidReceivesError(const std::string& description) {
    showConnectionFailedAlert(description);
    stopLoadIndicator();
}

void PostListPickerViewController::showRows(const kit::Array& lists) {
    rows_ = replyRows(lists, UVTag::fromReply);
    isDataset_ = true;
    listTable().reloadData();
}

void PostListPickerViewController::startLoadIndicator() {
    loadIndicator_->setHidden(false);
    loadIndicator_->startAnimating();
}

void PostListPickerViewController::stopLoadIndicator() {
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
}
