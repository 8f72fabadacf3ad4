#include "community/BlockUserListViewController.h"

#include "community/BlockListCell.h"
#include "community/UserListEntries.h"
#include "community/UserPageOpening.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/IconImage.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "foundation/RunLoop.h"
#include "lists/ListScreen.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

void BlockUserListViewController::loadView() {
    kit::ViewController::loadView();
    const auto root = view();
    tableView_ = kit::TableView::create(root->bounds());
    tableView_->setRowHeight(62);
    tableView_->setDataSource(weakSelf<kit::TableViewDataSource>());
    tableView_->setDelegate(weakSelf<kit::TableViewDelegate>());
    root->addSubview(tableView_);
    _LoadIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    _LoadIndicator->setCenter(kit::Point{root->bounds().width() / 2, 40});
    _LoadIndicator->setHidesWhenStopped(true);
    root->addSubview(_LoadIndicator);
}

void BlockUserListViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    imageStore = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    setTitle(localized("A list of the blocked users"));
    userList_.clear();
    getDataFromServer();
}

void BlockUserListViewController::viewWillAppear(bool animated) {
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    kit::ViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

void BlockUserListViewController::viewWillDisappear(bool animated) {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    listRequest_.forget();
    loading_ = false;
    imageStore->cancelAllConnections();
    kit::ViewController::viewWillDisappear(animated);
}

void BlockUserListViewController::didReceiveMemoryWarning() { imageStore->clearAllImages(); }

bool BlockUserListViewController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const {
    return orientation == kit::InterfaceOrientation::Portrait;
}

// Pages.

void BlockUserListViewController::getDataFromServer() {
    loading_ = true;
    _LoadIndicator->setHidden(false);
    _LoadIndicator->startAnimating();
    listRequest_.set(UVConnection::instance().sendRequest<BlockUserListViewController>(
        AppSettings::shared().apiURL("/user/search"),
        kit::Dict{{"type", "block"}, {"page", std::to_string(Pages_)}, {"limit", std::to_string(kPageLimit)}},
        strongSelf<BlockUserListViewController>(), &BlockUserListViewController::uVConnectionDidReceivesData,
        "uVConnectionDidReceivesData", &BlockUserListViewController::uVConnectionDidFailReceive,
        "uVConnectionDidReceivesError"));
}

void BlockUserListViewController::loadmore() {
    ++Pages_;
    getDataFromServer();
}

void BlockUserListViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    if (!listRequest_.answers(n)) return;
    listRequest_.forget();
    stopIndicator();
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(analyzed, [this] { uVConnectionDidReceivesError(); }, showRefused);
    if (!reply) {
        pageFailed();
        return;
    }
    const kit::Value& result = (*reply)["result"];
    for (auto& user : userListEntries(result)) userList_.push_back(std::move(user));
    all_count_ = result["count"].intValue();
    Pages_ = result["page"].intValue();
    answeredPage_ = Pages_;
    isLoad_ = true;
    loading_ = false;
    tableView_->reloadData();
}

// A page that did not arrive is asked again the next time the last row is shown.
void BlockUserListViewController::pageFailed() {
    Pages_ = answeredPage_.value_or(0);
    loading_ = false;
}

void BlockUserListViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    stopIndicator();
    if (listRequest_.answers(n)) {
        listRequest_.forget();
        pageFailed();
    } else {
        tableView_->reloadData();
    }
    uVConnectionDidReceivesError();
}

void BlockUserListViewController::uVConnectionDidReceivesError() {
    kit::AlertView::create(localized("Connection failed."), "", {}, "OK")->show();
}

void BlockUserListViewController::stopIndicator() {
    _LoadIndicator->stopAnimating();
    _LoadIndicator->setHidden(true);
}

// The table.

int BlockUserListViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    const int users = static_cast<int>(userList_.size());
    _TableCellRow = isLoad_ && users > 0 ? users + (users < all_count_ ? 1 : 0) : 1;
    return _TableCellRow;
}

std::shared_ptr<kit::TableViewCell> BlockUserListViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    const int users = static_cast<int>(userList_.size());
    if (users == 0) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel("", isLoad_, _LoadIndicator);
        return cell;
    }
    if (indexPath.row >= users) {
        auto cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<BlockListCell>(tableView.dequeueReusableCellWithIdentifier(BlockListCell::kReuseIdentifier));
    if (!cell) cell = BlockListCell::create();
    const UVUser& user = *userList_[static_cast<std::size_t>(indexPath.row)];
    cell->username()->setText(user.user_name().value_or(""));
    if (user.image().value_or("").empty()) {
        cell->icon_image()->setHidden(false);
        cell->icon_image()->setImage(kit::Image::imageNamed("noimage_icon.png"));
    } else {
        cell->icon_image()->setUVIcon(user.image(), imageStore);
    }
    const auto& button = cell->block_button();
    button->setTag(indexPath.row);
    button->setEnabled(true);
    button->removeAllTargets();
    button->addTarget(strongSelf<BlockUserListViewController>(), &BlockUserListViewController::Push_BlockButton,
                      kit::ControlEventTouchUpInside);
    button->setSelected(user.is_block() == 1);
    return cell;
}

void BlockUserListViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                           kit::IndexPath indexPath) {
    const int users = static_cast<int>(userList_.size());
    if (indexPath.row < users) ListScreen::setRowBackground(cell, indexPath.row);
    if (indexPath.row == _TableCellRow - 1 && indexPath.row != 1 && users < all_count_ && !loading_) {
        loading_ = true;
        kit::performAfterDelay(kMoreDelay, [weak = weakSelf<BlockUserListViewController>()] {
            if (auto self = weak.lock()) self->loadmore();
        });
    }
}

void BlockUserListViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) {
    if (indexPath.row >= static_cast<int>(userList_.size())) return;
    pushUserPage(navigationController(), userList_[static_cast<std::size_t>(indexPath.row)]->user_id(), OwnPage::Never);
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// The toggle.

void BlockUserListViewController::Push_BlockButton(kit::Button& sender) {
    const auto index = static_cast<std::size_t>(sender.tag());
    if (index >= userList_.size()) return;
    sender.setEnabled(false);
    const UVUser& user = *userList_[index];
    const bool unblock = user.is_block() == 1;
    const auto self = strongSelf<BlockUserListViewController>();
    UVConnection::instance().sendRequest<BlockUserListViewController>(
        AppSettings::shared().apiURL(unblock ? "/user/unblock" : "/user/block"),
        kit::Dict{{"target_user_id", std::to_string(user.user_id())}}, self,
        unblock ? &BlockUserListViewController::UserUnBlockDidReceivesData
                : &BlockUserListViewController::UserBlockDidReceivesData,
        unblock ? "UserUnBlockDidReceivesData" : "UserBlockDidReceivesData",
        &BlockUserListViewController::uVConnectionDidFailReceive,
        unblock ? "UserUnBlockDidReceivesError" : "UserBlockDidReceivesError");
}

void BlockUserListViewController::UserBlockDidReceivesData(const kit::Notification& n) { toggleReply(n, 1); }

void BlockUserListViewController::UserUnBlockDidReceivesData(const kit::Notification& n) { toggleReply(n, 0); }

// Every outcome draws the rows again, so the row's button is enabled again.
void BlockUserListViewController::toggleReply(const kit::Notification& n, int isBlock) {
    stopIndicator();
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (const kit::Dict* reply = successfulReply(analyzed, [this] { uVConnectionDidReceivesError(); }, showRefused)) {
        const int target = (*reply)["result"]["target_user_id"].intValue();
        for (const auto& user : userList_)
            if (user->user_id() == target) user->setIs_block(isBlock);
    }
    tableView_->reloadData();
}

void BlockUserListViewController::showRefused(const std::string& message) {
    kit::AlertView::create(localized("Error"), localized(message), {}, "OK")->show();
}
