// The comment list's life, its views and banner, the list request and its replies, and the rows.
#include "detail/IconCommentListViewController.h"

#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/RelativeDate.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ActionRequest.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "detail/CommentRowCell.h"
#include "foundation/RunLoop.h"
#include "lists/ListAdBanners.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Pasteboard.h"
#include "ui/Screen.h"
#include "ui/TextMetrics.h"

namespace {

constexpr double kBarHeight = 44;
constexpr double kSpecialRowHeight = 60;
constexpr const char* kListPath = "/comment/lists";

}  // namespace

IconCommentListViewController::IconCommentListViewController() : ListScreen(kRefreshDoneDelay) {
    setTitle(localized("Comments"));
}

IconCommentListViewController::~IconCommentListViewController() {
    // Clears the text view's delegate so it stops calling back into this screen while the screen
    // is torn down.
    if (_commentTextField) _commentTextField->setDelegate({});
}

void IconCommentListViewController::loadView() {
    auto root = kit::View::create(kit::Screen::main().applicationFrame());
    root->setBackgroundColor(kit::Color::white());
    setView(root);
    const kit::Rect bounds = root->bounds();
    // The table, the 44-point bar and the banner holder stack from top to bottom; the table gets
    // whatever height the other two leave.
    const double listHeight = bounds.height() - AbroadAdBanner::kHolderHeight - kBarHeight;

    CommentListTable_ = kit::TableView::create(kit::Rect(0, 0, bounds.width(), listHeight));
    CommentListTable_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    // Data source and delegate are weak references, so the table does not keep the screen alive.
    CommentListTable_->setDataSource(weakSelf<kit::TableViewDataSource>());
    CommentListTable_->setDelegate(weakSelf<kit::TableViewDelegate>());
    root->addSubview(CommentListTable_);

    // The bar under the list: the comment button.
    auto bar = kit::View::create(kit::Rect(0, listHeight, bounds.width(), kBarHeight));
    // A flexible top margin keeps the bar pinned above the banner when the root view changes
    // height.
    bar->setAutoresizingMask(kit::AutoresizingFlexibleTopMargin);
    bar->setBackgroundColor(kit::Color::rgb255(240, 236, 238));
    auto comment = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(10, 5, bounds.width() - 20, 34));
    comment->setTitle(localized("Write a comment"));
    comment->setTag(kCommentButtonTag);
    comment->addTarget(strongSelf<IconCommentListViewController>(), &IconCommentListViewController::pushDoCommentButton,
                       kit::ControlEventTouchUpInside);
    bar->addSubview(comment);
    root->addSubview(bar);

    Ad_View_ = kit::View::create(kit::Rect(0, bounds.height() - AbroadAdBanner::kHolderHeight, bounds.width(), AbroadAdBanner::kHolderHeight));
    Ad_View_->setAutoresizingMask(kit::AutoresizingFlexibleTopMargin);
    root->addSubview(Ad_View_);

    _loadIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    // Centred on the list area, not on the whole screen, since the bar and banner sit below it.
    _loadIndicator->setCenter({bounds.width() / 2, listHeight / 2});
    root->addSubview(_loadIndicator);

    // The input box over the top of the list.
    _commentView = kit::View::create(kit::Rect(0, 0, bounds.width(), 170));
    _commentView->setBackgroundColor(kit::Color::rgb255(250, 246, 248));
    // This button covers the box's bounds and is added first, so it lies under every other
    // control; a tap on the box's empty space closes the keyboard.
    auto closer = kit::Button::create(kit::ButtonType::Custom, _commentView->bounds());
    closer->addTarget(strongSelf<IconCommentListViewController>(), &IconCommentListViewController::closeKeyboard,
                      kit::ControlEventTouchUpInside);
    _commentView->addSubview(closer);
    _commentToLabel = kit::Label::create(kit::Rect(10, 5, 50, 21), localized("Reply"));
    _commentToLabel->setFont(kit::Font::boldSystemFont(11));
    _commentToUserNameLabel = kit::Label::create(kit::Rect(60, 5, 190, 21));
    _commentToUserNameLabel->setFont(kit::Font::boldSystemFont(11));
    _commentToUserNameLabel->setTextColor(kit::Color::rgb255(255, 69, 0));
    // Shows the remaining allowance, right-aligned at the box's top right; viewDidLoad starts it
    // at kMaxCommentLength.
    CountLabel_ = kit::Label::create(kit::Rect(260, 5, 50, 21));
    CountLabel_->setTextAlignment(kit::TextAlignment::Right);
    _commentTextField = kit::TextView::create(kit::Rect(10, 30, bounds.width() - 20, 90));
    _commentTextField->setDelegate(weakSelf<kit::TextViewDelegate>());
    _commentView->addSubview(_commentToLabel);
    _commentView->addSubview(_commentToUserNameLabel);
    _commentView->addSubview(CountLabel_);
    _commentView->addSubview(_commentTextField);
    // Makes a rounded button in the box wired to one of this screen's actions, and returns it so
    // the caller can tag it.
    const auto addBoxButton = [&](const std::string& title, kit::Rect frame,
                                  void (IconCommentListViewController::*action)(kit::Button&)) {
        auto button = kit::Button::create(kit::ButtonType::RoundedRect, frame);
        button->setTitle(title);
        button->addTarget(strongSelf<IconCommentListViewController>(), action, kit::ControlEventTouchUpInside);
        _commentView->addSubview(button);
        return button;
    };
    // Cancel, Translate and Send sit in one row at y 130, each 90 wide, at x 10, 115 and 220.
    addBoxButton(localized("Cancel"), kit::Rect(10, 130, 90, 30), &IconCommentListViewController::pushCancelButton);
    addBoxButton(localized("Translate"), kit::Rect(115, 130, 90, 30), &IconCommentListViewController::pushTranslateButton)
        ->setTag(kTranslateButtonTag);
    addBoxButton(localized("Send"), kit::Rect(220, 130, 90, 30), &IconCommentListViewController::pushCommentSendButton);
    root->addSubview(_commentView);

    // Added last, so it covers the whole screen above every other view; it stays hidden until
    // Reload resends a delete or a post.
    LoadView_ = MainActivityView::create(bounds);
    root->addSubview(LoadView_);
}

void IconCommentListViewController::viewDidLoad() {
    ListScreen::viewDidLoad();  // the bar shows (and again at every appearance)
    buildAd();

    // The box and both reply labels start hidden; when checkFrom_ is set the box opens at once.
    _comment_mode = 0;
    _commentView->setHidden(true);
    _commentToLabel->setHidden(true);
    _commentToUserNameLabel->setHidden(true);
    _moreIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    imageStore_ = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    LoadView_->setHidden(true);
    // The records and their heights are emptied together, which keeps commentHeights_ indexed like
    // comments_.records.
    comments_.restart();
    commentHeights_.clear();
    if (checkFrom_) hideCommentView(false);

    _commentTextField->setReturnKeyType(kit::ReturnKeyType::Done);
    _commentTextField->setKeyboardType(kit::KeyboardType::Default);
    showCount(kMaxCommentLength);
    installRefreshHeader(CommentListTable_);
    // Asks for the page the restarted list now holds, with the kind's id and mode.
    getDataToServer();
}

void IconCommentListViewController::viewWillAppear(bool animated) {
    appearAsList(*CommentListTable_, animated);
    // Added at every appearance; ListScreen::viewWillDisappear removes every observer, so the two
    // stay paired.
    kit::NotificationCenter::defaultCenter().addObserver(strongSelf<IconCommentListViewController>(),
                                                         &IconCommentListViewController::pasteboardCopy,
                                                         kit::kPasteboardChangedNotification);
    cutText_.clear();
    ListScreen::viewWillAppear(animated);
}

void IconCommentListViewController::viewDidAppear(bool animated) {
    restartLoadAdView();
    // Reloads at each appearance so rows reflect what arrived while the screen was covered.
    CommentListTable_->reloadData();
    ListScreen::viewDidAppear(animated);
}

void IconCommentListViewController::viewWillDisappear(bool animated) {
    ListScreen::viewWillDisappear(animated);  // banner, downloads, every observer
    // Closes the keyboard if the input box was being edited.
    _commentTextField->resignFirstResponder();
}

// Banner: AMoAd in Japan, AdMob elsewhere, the latter let go while the screen is away.

void IconCommentListViewController::buildAd() {
    // Only in Japan is the AMoAd view added to the holder first; makeAtLoad runs in every region.
    if (getLocaleRegion() == kRegionJapan) Ad_View_->addSubview(returnAmoad(ListAdBanners::amoadSiteID()));
    abroadAd_.makeAtLoad(*this, *Ad_View_);
}

void IconCommentListViewController::stopLoadAdView() { abroadAd_.stop(*this); }

void IconCommentListViewController::restartLoadAdView() { abroadAd_.restart(*this, *Ad_View_); }

// Requests.

kit::Dict IconCommentListViewController::kindParams() const {
    // Kind 0 sends target_icon_id with mode icon, kind 1 target_wp_id with mode wp, and any other
    // value, such as 2 or -1, target_st_id with mode st.
    switch (contentsCheck_) {
        case 0: return kit::Dict{{"target_icon_id", std::to_string(IconID_)}, {"mode", "icon"}};
        case 1: return kit::Dict{{"target_wp_id", std::to_string(WallpaperID_)}, {"mode", "wp"}};
        default: return kit::Dict{{"target_st_id", std::to_string(StampID_)}, {"mode", "st"}};
    }
}

template <class Handler>
std::shared_ptr<UVConnectionNotification> IconCommentListViewController::send(const char* path, kit::Dict params,
                                                                               Handler finish, const char* finishName,
                                                                               const char* failName) {
    // Sends to the API URL for path with this screen held strongly as receiver; success goes to
    // finish under finishName, failure to uVConnectionDidFailReceive under failName. The returned
    // notification is what listRequest_ keeps.
    return UVConnection::instance().sendRequest<IconCommentListViewController>(
        AppSettings::shared().apiURL(path), std::move(params), strongSelf<IconCommentListViewController>(), finish,
        finishName, &IconCommentListViewController::uVConnectionDidFailReceive, failName);
}

void IconCommentListViewController::sendAction(const char* path, kit::Dict params,
                                               void (IconCommentListViewController::*finish)(const kit::Notification&),
                                               const char* finishName, const char* failName) {
    auto self = strongSelf<IconCommentListViewController>();
    // Unlike send, nothing is returned or recorded in listRequest_, so these replies are never
    // dropped as stale; failures still reach uVConnectionDidFailReceive.
    ActionRequest::send(path, std::move(params), finishName, ActionRequest::toScreen(self, finish), failName,
                        ActionRequest::toScreen(self, &IconCommentListViewController::uVConnectionDidFailReceive));
}

void IconCommentListViewController::getDataToServer() {
    // Marks the list as the request Reload repeats; Check_Data_set_ stays false until a successful
    // reply, and the empty row's NoDataCell is given it.
    _nowSendAPI = Request::List;
    Check_Data_set_ = false;
    _loadIndicator->setHidden(false);
    _loadIndicator->startAnimating();
    kit::Dict params = kindParams();
    params.set("page", std::to_string(comments_.page));
    // Recording this request as the latest makes any earlier list reply fail
    // listRequest_.answers().
    listRequest_.set(send(kListPath, std::move(params), &IconCommentListViewController::uVConnectionDidReceivesData,
                          "uVConnectionDidReceivesData", "uVConnectionDidReceivesError"));
}

void IconCommentListViewController::loadmore() {
    // Fetches only when comments_.nextPage() agrees to advance the page.
    if (comments_.nextPage()) getDataToServer();
}

void IconCommentListViewController::ClickCellButton_More(kit::Button& sender) {
    loadmore();
    // The spinner sits at the tapped button's centre until a list reply or failure removes it.
    _moreIndicator->setCenter({sender.bounds().midX(), sender.bounds().midY()});
    sender.addSubview(_moreIndicator);
    _moreIndicator->startAnimating();
}

// Empties the list and asks for page 0 again; what was asked before is no longer current.
void IconCommentListViewController::restartList() {
    // The generation goes up first so any load-more closure still waiting sees a mismatch and does
    // nothing.
    ++listGeneration_;
    comments_.restart();
    commentHeights_.clear();
    getDataToServer();
    // Reloading right after emptying shows the empty row while page 0 is on its way.
    CommentListTable_->reloadData();
}

void IconCommentListViewController::reloadTableViewDataSource() {
    restartList();
    reloading_ = true;
}

void IconCommentListViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (!listRequest_.answers(n)) return;  // the reply-wide rules still hold
    // The first lambda runs on a failed reply, the second shows the service's message; a pointer
    // is returned only for a successful reply.
    if (const kit::Dict* reply = successfulReply(
            analyzed, [this] { uVConnectionDidReceivesError(); },
            [this](const std::string& message) { showErrorPanel(ErrorPanelMode::ServiceMessage, message); })) {
        const kit::Value& result = (*reply)["result"];
        // Each entry of "lists" becomes a UVComment whose date is rewritten as relative text from
        // the yyyy-MM-dd HH:mm:ss form; "count" is the service's total.
        comments_.appendPage(result["lists"], result["count"].integerValue(), [](const kit::Value& entry) {
            auto comment = UVComment::fromReply(entry);
            comment->setDate(relativeDateText(entry["date"].stringValue(), "yyyy-MM-dd HH:mm:ss", kCommentDateRules));
            return comment;
        });
        // Heights are worked out only for records this page added: with 20 held and 15 new, i runs
        // from 20 to 34. Skipped duplicates add no record and so no height.
        for (std::size_t i = commentHeights_.size(); i < comments_.records.size(); ++i)
            commentHeights_.push_back(commentRowHeight(*comments_.records[i]));
        Check_Data_set_ = true;
        CommentListTable_->reloadData();
    }
    // Runs for every reply that answers the latest request, successful or not.
    _loadIndicator->setHidden(true);
    _moreIndicator->stopAnimating();
    _moreIndicator->removeFromSuperview();
}

void IconCommentListViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    // Only list failures are checked against the latest request; a failure under any other name, a
    // post's or a delete's, is always shown.
    if (n.name == "uVConnectionDidReceivesError" && !listRequest_.answers(n)) return;
    uVConnectionDidReceivesError();
}

void IconCommentListViewController::uVConnectionDidReceivesError() {
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
    endBusy();
}

void IconCommentListViewController::endBusy() {
    LoadView_->fadeOut();
    _moreIndicator->stopAnimating();
    _moreIndicator->removeFromSuperview();
}

void IconCommentListViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    hideErrorPanel();
    // Repeats whichever request was last sent; a delete or post first shows the full-screen busy
    // view, and None only closes the panel.
    switch (_nowSendAPI) {
        case Request::List: getDataToServer(); break;
        case Request::Deletion:
            LoadView_->setHidden(false);
            sendDelete();
            break;
        case Request::Post:
            LoadView_->setHidden(false);
            sendComment();
            break;
        case Request::None: break;
    }
}

// Rows.

const UVComment* IconCommentListViewController::commentAt(int row) const { return comments_.at(row).get(); }

int IconCommentListViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    // Counts the load-more or empty row along with the comments.
    return comments_.countRows();
}

std::shared_ptr<kit::TableViewCell> IconCommentListViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    const int held = comments_.size();
    // With nothing held, every row is the single empty row, reused under NO_DATA_CELL.
    if (held == 0) {
        auto cell = std::dynamic_pointer_cast<NoDataCell>(tableView.dequeueReusableCellWithIdentifier("NO_DATA_CELL"));
        if (!cell) cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel(localized("There is no message by now."), Check_Data_set_, _loadIndicator);
        return cell;
    }
    // Once comments are held, the centred list spinner is hidden here as well.
    _loadIndicator->stopAnimating();
    _loadIndicator->setHidden(true);
    // A row at or past the held count is the load-more row; its spinner runs while
    // tableViewWillDisplayCell schedules the next page.
    if (indexPath.row >= held) {
        auto cell = std::dynamic_pointer_cast<LoadMoreCell>(tableView.dequeueReusableCellWithIdentifier("NextCell"));
        if (!cell) cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }
    const auto& comment = comments_.records[static_cast<std::size_t>(indexPath.row)];
    const std::int64_t userID = UVConnection::instance().getUserID();
    std::shared_ptr<CommentRowCell> cell;
    // The signed-in user's own comments get MyCommentCell; the empty identifier means nothing is
    // reused.
    if (comment->user_id() == userID)
        cell = MyCommentCell::initWithStyle("");
    else
        cell = CommentPageCell::initWithStyle("");
    // A reply addressed to the signed-in user gets the reply background; the background's height
    // comes from the stored row height so the two match.
    const bool toUser = comment->is_reply() == 1 && comment->rep_user_id() == userID;
    auto background = kit::ImageView::create(kit::Rect(0, 0, 320, commentHeights_[static_cast<std::size_t>(indexPath.row)]));
    background->setImage(kit::Image::imageNamed(toUser ? "about_comment_rep_back_4.png" : "about_comment_back_4.png"));
    cell->setBackgroundView(background);
    const auto target = strongSelf<CommentRowTarget>();
    // Replies also pass the replied-to user's name and id to the cell.
    if (comment->is_reply() == 1)
        cell->setRepComment(comment, imageStore_, target, indexPath.row, comment->rep_user_name(),
                            comment->rep_user_id());
    else
        cell->setUserIcon(comment, imageStore_, target, indexPath.row);
    return cell;
}

double IconCommentListViewController::commentRowHeight(const UVComment& comment) {
    // Made once and shared by every call.
    static const kit::Font font = kit::Font::systemFont(11);
    const double text = kit::sizeWithFont(comment.description().value_or(""), font, {180, 1000},
                                          kit::LineBreakMode::CharacterWrap)
                            .height;
    // Text 30 high gives 105; text 80 high gives 105 + 30 = 135, and as a reply 135 plus
    // CommentRowCell::kReplyShift.
    const double height = text <= 50 ? 105 : 105 + (text - 50);
    return comment.is_reply() == 1 ? height + CommentRowCell::kReplyShift : height;
}

double IconCommentListViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                       kit::IndexPath indexPath) {
    const int row = indexPath.row;
    // Rows with no comment, the empty row and the load-more row, are 60 high.
    return commentAt(row) ? commentHeights_[static_cast<std::size_t>(row)] : kSpecialRowHeight;
}

void IconCommentListViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/,
                                                             kit::TableViewCell& /*cell*/, kit::IndexPath indexPath) {
    // The row of an emptied list is no load-more row: the restart's own reply comes first.
    if (!comments_.wantsMore(indexPath.row)) return;
    // The weak capture keeps the waiting closure from holding the screen, and the generation check
    // drops it when the list restarted in the meantime.
    comments_.isMoreLoad = true;
    kit::performAfterDelay(kLoadMoreDelay, [weak = weakSelf<IconCommentListViewController>(), generation = listGeneration_] {
        auto self = weak.lock();
        if (self && self->listGeneration_ == generation) self->loadmore();
    });
}

void IconCommentListViewController::scrollViewWillBeginDragging(kit::ScrollView& /*scrollView*/) {
    // Starting to scroll the list closes the keyboard.
    _commentTextField->resignFirstResponder();
}
