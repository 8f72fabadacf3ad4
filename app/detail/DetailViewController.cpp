// The detail screens' life, the detail request and its reply, paging, pull to refresh, the
// first-visit guide and the error panel.
#include "detail/DetailViewController.h"

#include <utility>

#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/RelativeDate.h"
#include "core/ReplyFields.h"
#include "core/ReplyMessage.h"
#include "core/ReplyRows.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "core/UVContentRecord.h"
#include "core/ui/ActivityView.h"
#include "core/ui/IconButton.h"
#include "core/ui/PagingButton.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/UserDefaults.h"
#include "services/Analytics.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/Toolbar.h"
#include "ui/WebView.h"

namespace {

// The pull-to-refresh header is ended this many seconds after the pull, whether or not the detail
// reply has come by then.
constexpr double kRefreshDoneDelay = 0.5;
// The owner strip set as the table header; the 34-point icon at y 5 leaves 5 points above and
// below (5 + 34 + 5 = 44).
constexpr double kOwnerStripHeight = 44;

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// A hidden black layer at 40% opacity over the whole frame; it serves as LoadView_, which is shown
// only while a pull to refresh runs.
std::shared_ptr<kit::View> cover(kit::Rect frame) {
    auto view = kit::View::create(frame);
    view->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.4));
    view->setHidden(true);
    return view;
}

}  // namespace

// kind_ is a reference, so the DetailKind passed here must outlive the screen. This plain title is
// later replaced by a two-line title view whenever paging is shown.
DetailViewController::DetailViewController(const DetailKind& kind) : kind_(kind) { setTitle(localized(kind.title)); }

// The delegate is cleared before the load is stopped, so nothing the stop reports reaches this
// controller while it is being destroyed.
DetailViewController::~DetailViewController() {
    if (AdWebView_) {
        AdWebView_->setDelegate({});
        if (AdWebView_->isLoading()) AdWebView_->stopLoading();
    }
}

// Subviews are added in stacking order: the table, the two paging buttons, the loading cover, the
// activity view, and the first-visit guide last, so that the guide covers everything.
void DetailViewController::loadView() {
    auto root = kit::View::create(kit::Screen::main().applicationFrame());
    root->setBackgroundColor(kit::Color::white());
    setView(root);
    const kit::Rect bounds = root->bounds();

    table_ = kit::TableView::create(bounds);
    table_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    // The table holds the screen weakly as data source and delegate, while the buttons below take
    // the screen as a strong target.
    table_->setDataSource(weakSelf<kit::TableViewDataSource>());
    table_->setDelegate(weakSelf<kit::TableViewDelegate>());
    root->addSubview(table_);

    // The owner's picture and name above the rows.
    auto owner = kit::View::create(kit::Rect(0, 0, 320, kOwnerStripHeight));
    user_icon_field_ = IconButton::create(kit::Rect(5, 5, 34, 34));
    user_icon_field_->addTarget(strongSelf<DetailViewController>(), &DetailViewController::pushUserIcon,
                                kit::ControlEventTouchUpInside);
    user_name_button_field_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(45, 5, 265, 34));
    user_name_button_field_->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    user_name_button_field_->setTitleColor(kit::Color::rgb255(71, 17, 56));
    user_name_button_field_->addTarget(strongSelf<DetailViewController>(), &DetailViewController::pushUserNameLabel,
                                       kit::ControlEventTouchUpInside);
    owner->addSubview(user_icon_field_);
    owner->addSubview(user_name_button_field_);
    table_->setTableHeaderView(owner);

    // Index 0 is previous and index 1 is next. viewDidLoad (centres) and setPagingButton (steps −1
    // and +1) depend on this order. Both buttons stay hidden until setPagingButton shows them.
    for (int i = 0; i < 2; ++i) {
        auto button = PagingButton::create(kit::Rect(0, 0, 44, 44));
        button->setImage(kit::Image::imageNamed(i == 0 ? "detail_prev.png" : "detail_next.png"));
        button->setAccessibilityLabel(localized(i == 0 ? "Previous" : "Next"));
        button->setTag(i == 0 ? kPreviousButtonTag : kNextButtonTag);
        button->addTarget(strongSelf<DetailViewController>(),
                          i == 0 ? &DetailViewController::pushGoBackButton : &DetailViewController::pushGoForwardButton,
                          kit::ControlEventTouchUpInside);
        button->setHidden(true);
        root->addSubview(button);
        pagingButtons_.push_back(std::move(button));
    }

    // The activity view is added after the cover, so it lies above it.
    LoadView_ = cover(bounds);
    ActivityView_ = ActivityView::create(bounds);
    root->addSubview(LoadView_);
    root->addSubview(ActivityView_);

    root->addSubview(guide_.make(bounds, kind_.guideKey, localized(kind_.guideText), strongSelf<DetailViewController>(),
                                 &DetailViewController::pushNavigationCloseButton));
}

void DetailViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitleForPosition();

    report_.makeField(weakSelf<kit::TextFieldDelegate>());

    buildAd();
    // initialized_ is set only once the ad has been built.
    initialized_ = true;

    ActivityView_->setHidden(true);
    imageStore_ = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    LoadView_->setHidden(true);

    // One title per section. The top row (0) and the ad row (2) have empty titles. applyDetail
    // inserts the related title at index 3 when the reply has related items, which makes six.
    table_items_ = {"", localized("Explanation"), "", localized("Comment"), localized("Tags and categories")};

    // The header sits a whole table height above the content (y = −h), so only a pull shows it.
    // The guard keeps a second load from adding a second header.
    if (!refreshHeaderView_) {
        const double h = table_->bounds().height();
        refreshHeaderView_ = kit::PullToRefreshHeader::create(kit::Rect(0, -h, view()->frame().width(), h));
        refreshHeaderView_->setDelegate(weakSelf<kit::PullToRefreshHeaderDelegate>());
        table_->addSubview(refreshHeaderView_);
        refreshHeaderView_->refreshLastUpdatedDate();
    }
    canDL_ = false;
    // The buttons are vertically centred on the view plus the kind's offset. At x 22 the left
    // button, 44 wide, starts at the edge (22 − 22 = 0).
    const double middle = view()->frame().height() / 2 + kind_.pagingButtonsBelowMiddle;
    pagingButtons_[0]->setCenter({22, middle});
    pagingButtons_[1]->setCenter({300, middle});
}

void DetailViewController::viewWillAppear(bool animated) {
    restartLoadAdView();
    if (auto selected = table_->indexPathForSelectedRow()) table_->deselectRowAtIndexPath(*selected, true);
    table_->reloadData();

    auto app = AppDelegate::shared();
    if (app) {
        if (auto button = app->tabBarController()->centerButton()) button->setSelected(false);
        app->setMainView(strongSelf<DetailViewController>());
    }
    // The login flag comes from the defaults. When it reads false, false is written back and
    // synchronized. The login toolbar is hidden exactly when the user is logged in.
    isLogin_ = defaults().boolForKey("Login_Status");
    if (!isLogin_) {
        defaults().setBool(false, "Login_Status");
        defaults().synchronize();
    }
    if (app) app->loginToolbar()->setHidden(isLogin_);

    // The flag is read and cleared in one step. A detail request that was still in flight when the
    // screen left is sent again here, even when the kind's willFetchOnAppear skips the usual
    // fetch.
    const bool lost = std::exchange(detailLostWhileAway_, false);
    if (willFetchOnAppear() || lost) getDataFromServer(itemID_);
    guide_.showIfUnread();
    UVBaseViewController::viewWillAppear(animated);
}

void DetailViewController::viewDidAppear(bool animated) {
    kit::Analytics::tagScreen(kind_.screenTag);
    UVBaseViewController::viewDidAppear(animated);
}

// Every observer registration of this screen is removed here. A detail reply arriving later is
// therefore never heard, which is why a live request is recorded for the next appearance.
void DetailViewController::viewWillDisappear(bool animated) {
    stopLoadAdView();
    imageStore_->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // Its answer will not be heard.
    if (!detailRequest_.expired()) detailLostWhileAway_ = true;
    UVBaseViewController::viewWillDisappear(animated);
}

void DetailViewController::didReceiveMemoryWarning() {
    // Only the cached images are cleared; the record and comments stay.
    if (imageStore_) imageStore_->clearAllImages();
    UVBaseViewController::didReceiveMemoryWarning();
}

// The detail request and its reply.

void DetailViewController::getDataFromServer(std::int64_t itemID) {
    // Marks the detail as the request Reload repeats.
    nowSendAPI_ = Request::Detail;
    itemID_ = itemID;
    // A reload of the item shown keeps it shown and its buttons working, should the reload fail.
    if (!record() || recordID() != itemID) isDataSet_ = false;
    // The paging buttons stay hidden until applyDetail calls setPagingButton.
    ActivityView_->setHidden(false);
    for (const auto& button : pagingButtons_) button->setHidden(true);
    // Each call replaces the weak handle, so a reply or failure of any earlier detail request no
    // longer passes answersCurrentDetail.
    detailRequest_ = UVConnection::instance().sendRequest<DetailViewController>(
        AppSettings::shared().apiURL(kind_.detail.path), kit::Dict{{kind_.idKey, std::to_string(itemID)}},
        strongSelf<DetailViewController>(), &DetailViewController::uVConnectionDidReceive, kind_.detail.finishName,
        &DetailViewController::uVConnectionDidFailReceive, kind_.detail.failName);
}

bool DetailViewController::answersCurrentDetail(const kit::Notification& n) const {
    // An expired handle never matches, so a reply that comes after its request object is gone is
    // dropped.
    auto request = detailRequest_.lock();
    return request && n.object == request;
}

void DetailViewController::uVConnectionDidReceive(const kit::Notification& n) {
    // The analysis runs before the staleness check, so its effects hold for stale replies too.
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (!answersCurrentDetail(n)) return;  // the reply-wide rules still hold
    // The first callback handles an unreadable reply. The second handles a service message: the
    // kind's not-found message becomes an alert tagged kNotFoundAlertTag, and any other message
    // goes to the panel in ServiceMessage mode.
    const kit::Dict* reply = successfulReply(
        analyzed, [this] { uVConnectionDidReceivesError(); },
        [this](const std::string& message) {
            if (message == kind_.notFound)
                showAlert(localized("Error"), localized(message.c_str()), kNotFoundAlertTag);
            else
                showErrorPanel(ErrorPanelMode::ServiceMessage, message);
            ActivityView_->fadeOut();
        });
    if (!reply) return;
    // A success without an item, or with an item whose id was refused, is as unreadable as a body
    // that is no JSON: its actions would name no item.
    const kit::Value& result = (*reply)["result"];
    if (!result.isDict() || !ReplyFields::recordId(result["id"])) return uVConnectionDidReceivesError();
    applyDetail(*reply);
}

void DetailViewController::applyDetail(const kit::Dict& reply) {
    // versionCheck_ is 1 only when close_mode is 0; for example, close_mode 2 gives 0.
    versionCheck_ = reply["close_mode"].integerValue() == 0 ? 1 : 0;
    isLogin_ = reply["token_status"].integerValue() == 1;
    // Cleared here because takeComments returns early when the new record has no comment list;
    // without this, the previous item's comments would still be shown.
    commnets_.clear();
    const kit::Value& result = reply["result"];
    const std::int64_t related = takeResult(result);

    auto content = record();
    // An absent or empty image URL both get the placeholder icon.
    if (content->user_image().value_or("").empty()) {
        user_icon_field_->setBackgroundImage(kit::Image::imageNamed("noimage_icon.png"));
    } else {
        user_icon_field_->setUVIcon(content->user_image(), imageStore_);
    }
    user_name_button_field_->setTitle(content->user_name().value_or(""), kit::ControlStateNormal);
    user_name_button_field_->setTitle(content->user_name().value_or(""), kit::ControlStateHighlighted);

    // The size checks keep the section titles at five or six. A second reply with related items
    // does not insert twice, and one without them removes the title only if present.
    // isShowRelated_ moves the comments section from 3 to 4 and the category section from 4 to 5.
    if (related != 0) {
        if (table_items_.size() <= 5) table_items_.insert(table_items_.begin() + 3, localized(kind_.relatedTitle));
        isShowRelated_ = 1;
    } else {
        if (table_items_.size() > 5) table_items_.erase(table_items_.begin() + 3);
        isShowRelated_ = 0;
    }
    updateEditButton();
    takeComments(result["comments"]);

    ActivityView_->fadeOut();
    // Set before reloadData so the rows are built under the loaded rule and not the loading one.
    isDataSet_ = true;
    table_->reloadData();
    setPagingButton();
}

void DetailViewController::takeComments(const kit::Value& comments) {
    // The count is kept even when the record has no comment list.
    comments_.comment_count = comments["count"].integerValue();
    if (!record()->comments()) return;
    commnets_ = replyRows(*record()->comments(), [](const kit::Value& entry) {
        auto comment = UVComment::fromReply(entry);
        comment->setDate(relativeDateText(entry["date"].stringValue(), "yyyy/MM/dd HH:mm", kCommentDateRules));
        return comment;
    });
}

// The owner gets the Edit button, disabled while not logged in; anyone else none.
void DetailViewController::updateEditButton() {
    // A zero owner id never gets Edit, even when getUserID also returns 0.
    if (record()->user_id() != UVConnection::instance().getUserID() || record()->user_id() == 0) {
        navigationItem().setRightBarButtonItem(nullptr);
        return;
    }
    auto edit = kit::BarButtonItem::create(localized("Edit"), kit::BarButtonItemStyle::Plain,
                                           strongSelf<DetailViewController>(), &DetailViewController::showActionSheet);
    edit->setEnabled(isLogin_);
    navigationItem().setRightBarButtonItem(edit);
}

void DetailViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    // A like or unlike that failed here is told by its finish name.
    if (auto request = n.objectAs<UVConnectionNotification>()) {
        const std::string& finish = request->finishNotificationName();
        if (finish == kind_.like.finishName || finish == kind_.unlike.finishName) {
            if (answersShownItem(n)) likeDidFail();
            return;
        }
    }
    // Only a stale detail failure is dropped; every other failure shows the panel.
    if (isDetailRequest(n) && !answersCurrentDetail(n)) return;
    uVConnectionDidReceivesError();
}

bool DetailViewController::isDetailRequest(const kit::Notification& n) const {
    auto request = n.objectAs<UVConnectionNotification>();
    // A detail request is recognised by its URL ending in the kind's detail path.
    return request && request->url().ends_with(kind_.detail.path);
}

void DetailViewController::uVConnectionDidReceivesError() {
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
    ActivityView_->fadeOut();
    // The kind's hook runs after the panel and activity view have been handled.
    didShowCommunicationError();
}

void DetailViewController::showErrorPanel(ErrorPanelMode mode, const std::string& message) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(false, mode, strongSelf<ErrorAlertHost>(), message);
}

void DetailViewController::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
    // Closing the panel also ends a pull to refresh at once, without waiting for the timed end.
    refreshEnd_.endNow();
}

void DetailViewController::Push_ErrorAlertReloadButton(kit::Button& sender) {
    // The panel is closed before the request is repeated.
    Push_ErrorAlertCloseButton(sender);
    reloadRequest();
}

void DetailViewController::reloadRequest() {
    // Likes never set nowSendAPI_. None, Detail and DownloadCount fall to the default case: the
    // kind gets the first chance, and anything it does not resend refetches the detail.
    switch (nowSendAPI_) {
        case Request::CommentDeletion: sendCommentDelete(); break;
        case Request::ItemDeletion: sendItemDelete(); break;
        case Request::Report: pushSendButton(); break;
        default:
            if (!resendKindRequest(nowSendAPI_)) getDataFromServer(itemID_);
            break;
    }
}

// Paging.

void DetailViewController::setTitleForPosition() {
    if (!isShowPagingButton()) {
        setTitle(localized(kind_.title));
        return;
    }
    // The position counts across list pages of 60. For example, page 2, index 5 and 60 ids give
    // 120 + 5 + 1 = 126 and 120 + 60 = 180, so the title shows "(126/180)".
    const std::int64_t first = now_Show_Page() * kItemsPerListPage;
    const int count = dataIDArray() ? static_cast<int>(dataIDArray()->size()) : 0;
    auto label = kit::Label::create(kit::Rect(0, 0, 480, 44));
    label->setBackgroundColor(kit::Color::clear());
    label->setNumberOfLines(2);
    label->setFont(kit::Font::boldSystemFont(14));
    label->setTextColor(kit::Color::white());
    label->setShadowColor(kit::Color::rgba(0, 0, 0, 0.5));
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setText(localized(kind_.title) + "\n(" + std::to_string(first + arrayIndex() + 1) + "/" +
                   std::to_string(first + count) + ")");
    navigationItem().setTitleView(label);
}

// Uses the same lookup as page(), so a button shows only for a step that page() would take.
bool DetailViewController::hasItemAt(int index) const { return ReplyFields::recordIdAt(dataIDArray(), index).has_value(); }

void DetailViewController::setPagingButton() {
    if (!isShowPagingButton()) {
        for (const auto& button : pagingButtons_) button->setHidden(true);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        // Button 0 checks the previous index and button 1 the next one; each fades in or hides on
        // its own.
        if (hasItemAt(arrayIndex() + (i == 0 ? -1 : 1)))
            pagingButtons_[i]->fadeIn();
        else
            pagingButtons_[i]->setHidden(true);
    }
    setTitleForPosition();
}

// The item shown is no longer the one asked for: the top row is built again under the loading
// rule and Edit is disabled, until the reply for the new item is applied.
void DetailViewController::holdActionsUntilApplied() {
    // The reload rebuilds the top row while isDataSet_ is false, because getDataFromServer cleared
    // it for a different id. Edit stays disabled until updateEditButton runs on the new reply.
    if (auto edit = navigationItem().rightBarButtonItem()) edit->setEnabled(false);
    table_->reloadData();
}

void DetailViewController::pushGoBackButton(kit::Button& /*sender*/) { page(-1); }
void DetailViewController::pushGoForwardButton(kit::Button& /*sender*/) { page(1); }

void DetailViewController::page(int step) {
    const int index = arrayIndex() + step;
    // The id is looked up before any state changes; without paging or an id, the tap does nothing.
    const auto id = ReplyFields::recordIdAt(dataIDArray(), index);
    if (!isShowPagingButton() || !id) return;
    // Fetching first clears isDataSet_ before holdActionsUntilApplied reloads the rows.
    // setPagingButton then shows the buttons again for the new index, even though
    // getDataFromServer hid them.
    getDataFromServer(*id);
    holdActionsUntilApplied();
    table_->setContentOffset({0, 0}, false);
    setArrayIndex(index);
    setPagingButton();
    renewAd();
}

void DetailViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (refreshHeaderView_) refreshHeaderView_->refreshScrollViewDidScroll(scrollView);
    // Any scroll fades the paging buttons out; they return when dragging or deceleration ends.
    for (const auto& button : pagingButtons_) button->fadeOut();
}

void DetailViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool /*willDecelerate*/) {
    if (refreshHeaderView_) refreshHeaderView_->refreshScrollViewDidEndDragging(scrollView);
    setPagingButton();
}

void DetailViewController::scrollViewDidEndDecelerating(kit::ScrollView& /*scrollView*/) { setPagingButton(); }

// Pull to refresh: the header's end is timed, not tied to the reply; dismissing the error panel
// ends it at once.

void DetailViewController::pullToRefreshDidTriggerRefresh(kit::PullToRefreshHeader& /*header*/) {
    // The cover is shown and reloading_ set until the scheduled end after kRefreshDoneDelay. That
    // end captures the screen weakly and does nothing if the screen is already gone.
    getDataFromServer(itemID_);
    LoadView_->setHidden(false);
    reloading_ = true;
    refreshEnd_.schedule(kRefreshDoneDelay, [weak = weakSelf<DetailViewController>()] {
        auto self = weak.lock();
        if (!self) return;
        self->reloading_ = false;
        self->LoadView_->setHidden(true);
        self->refreshHeaderView_->refreshScrollViewDataSourceDidFinishedLoading(*self->table_);
    });
}

// True from the pull until the timed end or the panel's close.
bool DetailViewController::pullToRefreshDataSourceIsLoading(kit::PullToRefreshHeader& /*header*/) { return reloading_; }

std::optional<kit::Date> DetailViewController::pullToRefreshDataSourceLastUpdated(kit::PullToRefreshHeader& /*header*/) {
    // The header always reports the current time as the last update.
    return kit::Date::now();
}

// The guide and the keyboard.

void DetailViewController::pushNavigationCloseButton(kit::Button& /*sender*/) {
    guide_.close();
}

// Only the report field gives up the keyboard here.
void DetailViewController::closeKeyboard(kit::Button& /*sender*/) { report_.field()->resignFirstResponder(); }

bool DetailViewController::textFieldShouldReturn(kit::TextField& field) {
    // The return key dismisses the keyboard of any field delegated to this screen.
    field.resignFirstResponder();
    return true;
}
