/*
 * Runs the blocked-users screen. The rows come from userList_, a PagedList filled page by page
 * from "/user/search", and listRequest_ decides which reply to apply and when to ask again.
 * viewDidLoad restarts the list and asks for page 0. Each row shown goes to listRequest_, which
 * can schedule loadmore after kMoreDelay. Each row's toggle sends "/user/block" or
 * "/user/unblock", and toggleReply updates is_block on the matching records before redrawing.
 */
#include "community/BlockUserListViewController.h"

#include "community/BlockListCell.h"
#include "community/UserListEntries.h"
#include "community/UserPageOpening.h"
#include "community/UserPicture.h"
#include "core/ActionRequest.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/PagedListCells.h"
#include "core/ReplyFields.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/IconImage.h"
#include "core/ui/LocalizedAlert.h"
#include "lists/ListScreen.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

void BlockUserListViewController::loadView() {
    kit::ViewController::loadView();
    const auto root = view();
    tableView_ = kit::TableView::create(root->bounds());
    tableView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);  // follows the height the navigation gives it
    tableView_->setRowHeight(62);
    tableView_->setDataSource(weakSelf<kit::TableViewDataSource>());
    tableView_->setDelegate(weakSelf<kit::TableViewDelegate>());
    root->addSubview(tableView_);
    _LoadIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    // Centred horizontally, 40 points from the top.
    _LoadIndicator->setCenter(kit::Point{root->bounds().width() / 2, 40});
    _LoadIndicator->setHidesWhenStopped(true);
    root->addSubview(_LoadIndicator);
}

void BlockUserListViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    // The image store must exist before the first rows are drawn, since each cell's picture is
    // fetched through it.
    imageStore = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    setTitle(localized("A list of the blocked users"));
    userList_.restart();
    getDataFromServer();
}

void BlockUserListViewController::viewWillAppear(bool animated) {
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    kit::ViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    // Asks again for the page whose answer was dropped while the screen was away.
    if (listRequest_.resendOnReturn()) getDataFromServer();
}

void BlockUserListViewController::viewWillDisappear(bool animated) {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // Called after the observers are removed, so a page answer still pending is treated as lost
    // and asked again on return.
    listRequest_.screenLeft();
    imageStore->cancelAllConnections();
    kit::ViewController::viewWillDisappear(animated);
}

void BlockUserListViewController::didReceiveMemoryWarning() { imageStore->clearAllImages(); }

bool BlockUserListViewController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const {
    return orientation == kit::InterfaceOrientation::Portrait;
}

// Pages.

void BlockUserListViewController::getDataFromServer() {
    _LoadIndicator->setHidden(false);
    _LoadIndicator->startAnimating();
    // `sent` records this request, so take(n) later accepts only its answer.
    listRequest_.sent(UVConnection::instance().sendRequest<BlockUserListViewController>(
        AppSettings::shared().apiURL("/user/search"),
        kit::Dict{{"type", "block"}, {"page", std::to_string(userList_.page)}, {"limit", std::to_string(kPageLimit)}},
        strongSelf<BlockUserListViewController>(), &BlockUserListViewController::uVConnectionDidReceivesData,
        "uVConnectionDidReceivesData", &BlockUserListViewController::uVConnectionDidFailReceive,
        "uVConnectionDidReceivesError"));
}

void BlockUserListViewController::loadmore() {
    // When nextPage refuses, nothing is sent.
    if (!userList_.nextPage()) return;
    getDataFromServer();
}

// A page that did not arrive is asked again the next time the last row is shown.
void BlockUserListViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // An answer to an older request is dropped without touching the indicator or the list.
    if (!listRequest_.take(n)) return;
    stopIndicator();
    const kit::Dict* reply = successfulReply(analyzed, uVConnectionDidReceivesError, showRefused);
    if (!reply) {
        // Taking the page back makes the same page number go out again.
        userList_.takeBackPage();
        return;
    }
    const kit::Value& result = (*reply)["result"];
    // `count` is the service's total for the list; isLoad_ feeds pagedListStatusCell once a page
    // has been applied.
    userList_.appendPage(result["lists"], result["count"].integerValue(), userListEntry);
    isLoad_ = true;
    tableView_->reloadData();
}

void BlockUserListViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    stopIndicator();
    // A failed page request takes its page back. Any other failure, such as a toggle's, only
    // redraws, which re-enables that row's button.
    if (listRequest_.take(n))
        userList_.takeBackPage();
    else
        tableView_->reloadData();
    uVConnectionDidReceivesError("");
}

void BlockUserListViewController::uVConnectionDidReceivesError(const std::string& description) {
    showConnectionFailedAlert(description);
}

void BlockUserListViewController::stopIndicator() {
    _LoadIndicator->stopAnimating();
    _LoadIndicator->setHidden(true);
}

// The table.

int BlockUserListViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    return userList_.countRows();
}

std::shared_ptr<kit::TableViewCell> BlockUserListViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    // at() gives null for a row with no record; pagedListStatusCell then supplies that row,
    // otherwise it returns null and a user row is built.
    const auto user = userList_.at(indexPath.row);
    if (auto cell = pagedListStatusCell(userList_.records.empty(), user != nullptr, "", isLoad_, _LoadIndicator))
        return cell;
    // The cast is null if the dequeued cell is of another type, and a fresh cell is made.
    auto cell = std::dynamic_pointer_cast<BlockListCell>(tableView.dequeueReusableCellWithIdentifier(BlockListCell::kReuseIdentifier));
    if (!cell) cell = BlockListCell::create();
    cell->username()->setText(user->user_name().value_or(""));
    showUserPicture(*cell->icon_image(), user->image(), imageStore);
    const auto& button = cell->block_button();
    // The tag carries the row index for Push_BlockButton; the old targets are removed so a reused
    // cell does not call it twice.
    button->setTag(indexPath.row);
    // Push_BlockButton disabled the button; drawing the row enables it again.
    button->setEnabled(true);
    button->removeAllTargets();
    button->addTarget(strongSelf<BlockUserListViewController>(), &BlockUserListViewController::Push_BlockButton,
                      kit::ControlEventTouchUpInside);
    // Selected means blocked: the button then reads "Unblock".
    button->setSelected(user->is_block() == 1);
    return cell;
}

void BlockUserListViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                           kit::IndexPath indexPath) {
    if (userList_.at(indexPath.row)) ListScreen::setRowBackground(cell, indexPath.row);
    // The weak capture means a delayed loadmore does nothing once the screen is gone.
    listRequest_.rowShown(userList_, indexPath.row, kMoreDelay, [weak = weakSelf<BlockUserListViewController>()] {
        if (auto self = weak.lock()) self->loadmore();
    });
}

void BlockUserListViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) {
    const auto user = userList_.at(indexPath.row);
    if (!user) return;
    pushUserPage(navigationController(), user->user_id(), OwnPage::Never);
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// The toggle; its answer is applied even while the screen is away.

void BlockUserListViewController::Push_BlockButton(kit::Button& sender) {
    const auto user = userList_.at(sender.tag());
    if (!user || user->user_id() < 1) return;  // a user whose id was refused
    // The button stays disabled until a reply or failure redraws the rows.
    sender.setEnabled(false);
    // A user with is_block 1 is sent to "/user/unblock", and a successful reply sets is_block to
    // 0.
    const bool unblock = user->is_block() == 1;
    const auto self = strongSelf<BlockUserListViewController>();
    // A failure goes to uVConnectionDidFailReceive, which redraws the rows unless listRequest_
    // takes it as the page answer.
    ActionRequest::send(unblock ? "/user/unblock" : "/user/block",
                        kit::Dict{{"target_user_id", std::to_string(user->user_id())}},
                        unblock ? "UserUnBlockDidReceivesData" : "UserBlockDidReceivesData",
                        ActionRequest::toScreen(self, unblock ? &BlockUserListViewController::UserUnBlockDidReceivesData
                                                              : &BlockUserListViewController::UserBlockDidReceivesData),
                        unblock ? "UserUnBlockDidReceivesError" : "UserBlockDidReceivesError",
                        ActionRequest::toScreen(self, &BlockUserListViewController::uVConnectionDidFailReceive));
}

void BlockUserListViewController::UserBlockDidReceivesData(const kit::Notification& n) { toggleReply(n, 1); }

void BlockUserListViewController::UserUnBlockDidReceivesData(const kit::Notification& n) { toggleReply(n, 0); }

// Every outcome draws the rows again, so the row's button is enabled again.
void BlockUserListViewController::toggleReply(const kit::Notification& n, int isBlock) {
    stopIndicator();
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (const kit::Dict* reply = successfulReply(analyzed, uVConnectionDidReceivesError, showRefused)) {
        const kit::Value& target = (*reply)["result"]["target_user_id"];
        // Every record the service's target_user_id names is updated, not just the first.
        for (const auto& user : userList_.records)
            if (ReplyFields::namesRecord(user->user_id(), target)) user->setIs_block(isBlock);
    }
    tableView_->reloadData();
}

void BlockUserListViewController::showRefused(const std::string& message) { showLocalizedAlert("Error", message, "OK"); }
