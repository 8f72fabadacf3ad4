/*
 * Shows the recommended users, one row each with the user's picture and name, a follow button and
 * the newest items of the user's own kind (icons, wallpapers or stamps). Loading the view asks the
 * service for the list while the spinner runs. A good reply appends the users and redraws the
 * table, and a failure shows an alert. The rows, the follow presses and the follow replies share
 * one user list. Done dismisses the screen and, when it was opened from the feed, asks the
 * delegate to reload its page.
 */
#include "community/RecommenUserPageViewController.h"

#include "community/RecommendUserPageViewCell.h"
#include "community/RowFollow.h"
#include "community/UserPicture.h"
#include "community/ST_RecommendUserPageVIewCell.h"
#include "community/WP_RecommendUserPageViewCell.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/ReplyRows.h"
#include "core/TavelinAPIManager.h"
#include "core/UVConnection.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVUser.h"
#include "core/UVWallpaper.h"
#include "core/ui/UVNavigationController.h"
#include "core/ui/CenterButton.h"
#include "core/ui/IconImage.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/STImage.h"
#include "core/ui/WPImage.h"
#include "lists/ListScreen.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

namespace {

// Height of the notice bar laid over the top of the list, which is shown only when the screen was
// opened from the feed.
constexpr double kNoticeHeight = 44;
constexpr int kRecommendIconCornerRadius = 10;

// The item pictures of a row, by kind: an address shows it, nil clears the view.
void showPicture(IconImage& view, const UVText& url, const std::shared_ptr<ImageStore>& store) {
    view.setUVIcon(url, store);
    // Only icon pictures get rounded corners; clipping to bounds makes the image follow the
    // rounding.
    view.layer().cornerRadius = kRecommendIconCornerRadius;
    view.setClipsToBounds(true);
}
void showPicture(WPImage& view, const UVText& url, const std::shared_ptr<ImageStore>& store) {
    view.setUVWallpaper(url, store);
}
void showPicture(STImage& view, const UVText& url, const std::shared_ptr<ImageStore>& store) {
    view.setUVStamp(url, store);
}
// The picture address of each item kind, so that showItems serves all three kinds with one body.
const UVText& pictureOf(const UVIcon& icon) { return icon.icon_url(); }
const UVText& pictureOf(const UVWallpaper& wallpaper) { return wallpaper.wp_url(); }
const UVText& pictureOf(const UVStamp& stamp) { return stamp.st_url(); }

// The first items in the row's views; the views beyond them are cleared, so a reused row keeps no
// pictures of an earlier user.
template <class View, class Record>
void showItems(const std::vector<std::shared_ptr<View>>& views, const UVRecordList<Record>& items,
               const std::shared_ptr<ImageStore>& store) {
    // An absent list counts as no items. With four views and two items, views 0 and 1 show
    // pictures and views 2 and 3 are cleared.
    const std::size_t count = items ? items->size() : 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (i < count) {
            // Each view is unhidden before it shows an item; a cleared view keeps whatever hidden
            // state it had.
            views[i]->setHidden(false);
            showPicture(*views[i], pictureOf(*(*items)[i]), store);
        } else {
            showPicture(*views[i], std::nullopt, store);
        }
    }
}

// A recommended user from the list reply: only the items of the user's own kind are read.
std::shared_ptr<UVUser> recommendedUser(const kit::Value& entry) {
    // A missing or non-string mode reads as empty, so only the five common keys are read. For
    // "wp", say, the key "wp" is read as well, and an unknown mode adds no key.
    const std::string mode = entry["mode"].isString() ? entry["mode"].stringValue() : "";
    std::vector<std::string_view> keys = {"id", "name", "image", "is_follow", "mode"};
    if (mode == "icon" || mode == "wp" || mode == "st") keys.push_back(mode);
    return UVUser::fromReply(entry, keys);
}

}  // namespace

void RecommenUserPageViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const auto self = strongSelf<RecommenUserPageViewController>();
    RecommendUserTableView_ = kit::TableView::create(root->bounds());
    // The list fills the view and follows its size. Rows cannot be selected, so a row reacts only
    // through its follow button.
    RecommendUserTableView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    RecommendUserTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    RecommendUserTableView_->setAllowsSelection(false);
    root->addSubview(RecommendUserTableView_);
    // The 50-high bottom strip starts hidden; its flexible top margin keeps it at the bottom when
    // the view's height changes.
    _AdView = kit::View::create(kit::Rect(0, root->bounds().height() - 50, 320, 50));
    _AdView->setAutoresizingMask(kit::AutoresizingFlexibleTopMargin);
    _AdView->setHidden(true);
    root->addSubview(_AdView);

    // Because it is added after the list, the notice lies over the list's top; its Close button
    // hides it.
    _NavigationView = kit::View::create(kit::Rect(0, 0, 320, kNoticeHeight));
    _NavigationLabel = kit::Label::create(kit::Rect(10, 2, 260, 40));
    _NavigationLabel->setNumberOfLines(0);
    _NavigationView->addSubview(_NavigationLabel);
    auto close = kit::Button::create(kit::ButtonType::Custom, kit::Rect(270, 7, 44, 30));
    close->setTitle(localized("Close"));
    close->addTarget(self, &RecommenUserPageViewController::pushNavigateCloseButton, kit::ControlEventTouchUpInside);
    _NavigationView->addSubview(close);
    root->addSubview(_NavigationView);

    _LoadIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    _LoadIndicator->setCenter(kit::Point{root->bounds().width() / 2, root->bounds().height() / 2});
    _LoadIndicator->setHidesWhenStopped(true);
    root->addSubview(_LoadIndicator);
}

void RecommenUserPageViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(_PageTitle);
    // The list starts empty before the first request, so the reply's users are the only rows.
    _ListOfRecommendData.clear();
    imageStore = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        localized("Done"), kit::BarButtonItemStyle::Plain, strongSelf<RecommenUserPageViewController>(),
        &RecommenUserPageViewController::PushDoneButton));
    // Only "feed" shows the notice, though Done also treats "feed_button" as opened from the feed.
    if (_isFrom == "feed") {
        _NavigationView->setHidden(false);
        _NavigationLabel->setText(localized(
            "The latest icons of people you follow are displayed on this page.First try to follow a user."));
    } else {
        _NavigationView->setHidden(true);
    }
    RecommendUserTableView_->setDataSource(weakSelf<kit::TableViewDataSource>());
    RecommendUserTableView_->setDelegate(weakSelf<kit::TableViewDelegate>());
    getDataFromServer();
}

void RecommenUserPageViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    appearOffPostTab();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void RecommenUserPageViewController::viewWillDisappear(bool animated) {
    // Pending picture downloads are dropped and this screen stops observing notifications, so
    // replies that arrive after it leaves are no longer handled here.
    imageStore->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

void RecommenUserPageViewController::didReceiveMemoryWarning() {
    // The store exists only after viewDidLoad, so an earlier warning does nothing.
    if (imageStore) imageStore->clearAllImages();
}

// The list.

void RecommenUserPageViewController::getDataFromServer() {
    // The spinner stops in both the reply handler and the failure handler.
    _LoadIndicator->startAnimating();
    TavelinAPIManager::sharedManager().pickupListsAPI(strongSelf<RecommenUserPageViewController>());
}

void RecommenUserPageViewController::RecommendDataDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // successfulReply is given one handler for a connection error with a description and one for a
    // message alert. A null result adds no rows and leaves _isDataset as it was.
    const kit::Dict* reply = successfulReply(
        analyzed, [this](const std::string& description) { uVConnectionDidReceivesError(description); },
        [](const std::string& message) { showLocalizedAlert("Error", message, "OK"); });
    if (reply) {
        // Rows are appended, not replaced, with each entry read by recommendedUser; only
        // viewDidLoad empties the list.
        ReplyRows().append(_ListOfRecommendData, (*reply)["result"]["lists"], recommendedUser);
        _isDataset = true;
        RecommendUserTableView_->reloadData();
    }
    stopLoadIndicator();
}

void RecommenUserPageViewController::stopLoadIndicator() {
    _LoadIndicator->stopAnimating();
    _LoadIndicator->setHidden(true);
}

void RecommenUserPageViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    // A failure takes the error path with no description, which alerts and redraws the table; then
    // the spinner stops.
    uVConnectionDidReceivesError("");
    stopLoadIndicator();
}

// A failed follow leaves its button disabled until the row is drawn again: the table is reloaded.
void RecommenUserPageViewController::uVConnectionDidReceivesError(const std::string& description) {
    showConnectionFailedAlert(description);
    RecommendUserTableView_->reloadData();
}

// The rows.

int RecommenUserPageViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    // There is one placeholder row until a reply is accepted, or when the reply brought no users.
    // Otherwise there is one row per user, e.g. 12 users give 12 rows.
    return _isDataset && !_ListOfRecommendData.empty() ? static_cast<int>(_ListOfRecommendData.size()) : 1;
}

double RecommenUserPageViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                        kit::IndexPath indexPath) {
    if (!_isDataset || _ListOfRecommendData.empty()) return kEmptyRowHeight;
    // A missing mode reads as empty. Any mode but "icon" and "wp" gets the stamp row's height, the
    // same fallback the cell uses, so height and cell agree.
    const std::string& mode = _ListOfRecommendData[indexPath.row]->mode().value_or("");
    if (mode == "icon") return RecommendUserPageViewCell::kHeight;
    if (mode == "wp") return WP_RecommendUserPageViewCell::kHeight;
    return ST_RecommendUserPageVIewCell::kHeight;
}

std::shared_ptr<kit::TableViewCell> RecommenUserPageViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    if (!_isDataset || _ListOfRecommendData.empty()) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel("", _isDataset, _LoadIndicator);
        return cell;
    }
    stopLoadIndicator();
    const UVUser& user = *_ListOfRecommendData[indexPath.row];
    const std::string& mode = user.mode().value_or("");
    if (mode == "icon") {
        auto cell = userRow<RecommendUserPageViewCell>(tableView, user, indexPath.row);
        showItems(cell->IconImages(), user.recommend_new_icons(), imageStore);
        return cell;
    }
    if (mode == "wp") {
        auto cell = userRow<WP_RecommendUserPageViewCell>(tableView, user, indexPath.row);
        showItems(cell->WPImages(), user.recommend_new_wps(), imageStore);
        return cell;
    }
    auto cell = userRow<ST_RecommendUserPageVIewCell>(tableView, user, indexPath.row);
    showItems(cell->stamp_images(), user.recommend_new_sts(), imageStore);
    return cell;
}

template <class Row>
std::shared_ptr<Row> RecommenUserPageViewController::userRow(kit::TableView& tableView, const UVUser& user, int row) {
    // A reused cell of another class fails the cast, so a new row of this kind is made.
    auto cell = std::dynamic_pointer_cast<Row>(tableView.dequeueReusableCellWithIdentifier(Row::kReuseIdentifier));
    if (!cell) cell = Row::create();
    cell->UserNameLabel()->setText(user.user_name().value_or(""));
    showUserPicture(*cell->UserImage(), user.image(), imageStore);
    const auto& follow = cell->FollowButton();
    // The tag carries the row index for the follow press handler.
    follow->setTag(row);
    follow->setTitle(localized("Follow"), kit::ControlStateNormal);
    follow->setTitle(localized("Unfollow"), kit::ControlStateSelected);
    // The button is enabled on each drawing, since a pressed follow button stays disabled until
    // its row is drawn again.
    follow->setEnabled(true);
    // Hidden on the signed-in user's own row. The button is selected, with the Unfollow title,
    // when the reply marked the user as followed (is_follow 1).
    follow->setHidden(user.user_id() == UVConnection::instance().getUserID());
    follow->setSelected(user.is_follow() == 1);
    follow->addTarget(strongSelf<RecommenUserPageViewController>(), &RecommenUserPageViewController::Push_FollowButton,
                      kit::ControlEventTouchUpInside);
    return cell;
}

void RecommenUserPageViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                              kit::IndexPath indexPath) {
    if (!_ListOfRecommendData.empty()) ListScreen::setRowBackground(cell, indexPath.row);
}

// Following.

void RecommenUserPageViewController::Push_FollowButton(kit::Button& sender) {
    // Both failure callbacks go to uVConnectionDidFailReceive, whose redraw brings the button back
    // and which also stops the spinner.
    pushRowFollow<RecommenUserPageViewController>(strongSelf<RecommenUserPageViewController>(), sender,
                                                  _ListOfRecommendData,
                                                  &RecommenUserPageViewController::uVConnectionDidFailReceive,
                                                  &RecommenUserPageViewController::uVConnectionDidFailReceive);
}

// A follow reply records is_follow 1; an unfollow reply, below, records 0.
void RecommenUserPageViewController::FollowConnectionDidReceivesData(const kit::Notification& n) { followReplied(n, 1); }

void RecommenUserPageViewController::UnFollowConnectionDidReceivesData(const kit::Notification& n) {
    followReplied(n, 0);
}

// Every answer draws the rows again, so the row's button is enabled again.
void RecommenUserPageViewController::followReplied(const kit::Notification& n, int isFollow) {
    applyRowFollowReply(n, isFollow, _ListOfRecommendData);
    RecommendUserTableView_->reloadData();
}

// Closing.

void RecommenUserPageViewController::PushDoneButton(kit::BarButtonItem& /*sender*/) {
    // The delegate is held weakly. Locking it before dismissing keeps it alive for ReloadPage,
    // which runs only when it still exists and the screen came from the feed.
    auto delegate = delegate_.lock();
    const bool fromFeed = _isFrom == "feed" || _isFrom == "feed_button";
    dismissViewController(true);
    if (delegate && fromFeed) delegate->ReloadPage();
}

void RecommenUserPageViewController::pushNavigateCloseButton(kit::Button& /*sender*/) { _NavigationView->setHidden(true); }
