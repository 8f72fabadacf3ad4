#pragma once
// The comment list of one item: an icon (kind 0), a wallpaper (1) or a stamp (any other kind),
// which picks the "mode" and the id parameter of every request. It pages through the comments
// (20 a page from the service; the next page is asked for 1.0 s after the last row shows, never
// when that row is row 1), writes a comment or a reply of at most 100 UTF-16 units in its input
// box, deletes the user's own comments after a confirmation, opens the commenters' pages and
// copies a comment to read it on the translation page.
//
// Rows: the held comments in the order the pages came, plus a load-more row while fewer than the
// service's "count" are held (PagedList.h): the page counter is the list's own, a comment whose id
// is already shown is not added again, and a page that adds none ends the paging until the list
// restarts; an empty list is one row that reads "There is no message by now."
// once the first reply is in. Own comments (the signed-in user's id) use MyCommentCell, others
// CommentPageCell, each made anew for every row shown (no reuse identifier, so the table keeps
// none of them).
//
// A list reply or failure is taken only when it answers the latest list request: a pull, a post
// or a delete restarts the list at page 0, and a page asked for before that is dropped when it
// comes (a load-more still waiting for its 1.0 s is called off). `_nowSendAPI` names the last
// request, list, delete or post, which the error panel's Reload sends again. A post or a deletion
// is applied also when its reply comes while the list is covered.
//
// While the list is shown any change of the general pasteboard, also one made by another
// application, shows "The comment was copied." and presents the translation page. The screen
// clears the application's main view on appearing, so the background leaves its banner alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CurrentRequest.h"
#include "core/PagedList.h"
#include "core/UVComment.h"
#include "core/ui/AbroadAdBanner.h"
#include "detail/CommentRowTarget.h"
#include "lists/ListScreen.h"
#include "ui/AlertView.h"
#include "ui/TextView.h"

namespace kit {
class ActivityIndicatorView;
class Label;
}  // namespace kit

class MainActivityView;

class IconCommentListViewController final : public ListScreen,
                                            public CommentRowTarget,
                                            public kit::TextViewDelegate,
                                            public kit::AlertViewDelegate {
public:
    static constexpr int kMaxCommentLength = 100;
    static constexpr double kLoadMoreDelay = 1.0;
    static constexpr double kRefreshDoneDelay = 2.0;
    static constexpr double kInputBoxDuration = 0.5;
    static constexpr int kDeleteAlertTag = 0;
    static constexpr int kCommentButtonTag = 301;  // tags for a person at the shell
    static constexpr int kTranslateButtonTag = 302;

    IconCommentListViewController();
    ~IconCommentListViewController() override;
    static std::shared_ptr<IconCommentListViewController> create() {
        return std::make_shared<IconCommentListViewController>();
    }

    // Set before the screen is shown.
    bool checkFrom() const { return checkFrom_; }
    void setCheckFrom(bool openInput) { checkFrom_ = openInput; }
    int contentsCheck() const { return contentsCheck_; }
    void setContentsCheck(int kind) { contentsCheck_ = kind; }
    std::int64_t iconID() const { return IconID_; }
    void setIconID(std::int64_t id) { IconID_ = id; }
    std::int64_t wallpaperID() const { return WallpaperID_; }
    void setWallpaperID(std::int64_t id) { WallpaperID_ = id; }
    std::int64_t stampID() const { return StampID_; }
    void setStampID(std::int64_t id) { StampID_ = id; }

    // Requests and replies.
    void getDataToServer();
    void loadmore();
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void SubmitCommentDidReceivesData(const kit::Notification& n);
    void CommentDeleteDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();
    void reloadTableViewDataSource() override;
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;

    // Row actions (CommentRowTarget) and the screen's own.
    void Push_IconImage(kit::Button& sender) override;
    void Push_NameButton(kit::Button& sender) override;
    void Push_RepNameButton(kit::Button& sender) override;
    void Push_RepButton(kit::Button& sender) override;
    void Push_Comment_Delete(kit::Button& sender) override;
    void Push_CommentTranslateButton(kit::Button& sender) override;
    void Push_MyIconImage(kit::Button& sender);
    void Push_MyNameButton(kit::Button& sender);
    void ClickCellButton_More(kit::Button& sender);
    void pushDoCommentButton(kit::Button& sender);
    void pushCommentSendButton(kit::Button& sender);
    void pushCancelButton(kit::Button& sender);
    void pushTranslateButton(kit::Button& sender);
    void closeKeyboard(kit::Button& sender);
    void hideCommentView(bool hide);
    void pasteboardCopy(const kit::Notification& n);

    // Banner.
    void stopLoadAdView() override;
    void restartLoadAdView();

    // State.
    const std::vector<std::shared_ptr<UVComment>>& listofComments() const { return comments_.records; }
    std::int64_t pages() const { return comments_.page; }
    std::int64_t All_Comment_Count() const { return comments_.all_count; }
    bool Check_Data_set() const { return Check_Data_set_; }
    bool isMoreLoad() const { return comments_.isMoreLoad; }
    int TableCellRow() const { return comments_.rowCount; }
    // The request the error panel's Reload repeats, numbered as `_nowSendAPI`.
    enum class Request { None = 0, List = 1, Deletion = 2, Post = 3 };
    Request nowSendAPI() const { return _nowSendAPI; }
    int comment_mode() const { return _comment_mode; }
    std::int64_t rep_comment_id() const { return _rep_comment_id; }
    std::int64_t delete_comment_id() const { return delete_comment_id_; }
    const std::string& cutText() const { return cutText_; }
    const std::shared_ptr<ImageStore>& imageStore() const { return imageStore_; }
    const std::shared_ptr<kit::TableView>& CommentListTable() const { return CommentListTable_; }
    const std::shared_ptr<kit::View>& Ad_View() const { return Ad_View_; }
    const std::shared_ptr<kit::AdMobBannerView>& cellAdView() const { return abroadAd_.banner(); }
    const std::shared_ptr<MainActivityView>& LoadView() const { return LoadView_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return _loadIndicator; }
    const std::shared_ptr<kit::ActivityIndicatorView>& moreIndicator() const { return _moreIndicator; }
    const std::shared_ptr<kit::View>& commentView() const { return _commentView; }
    const std::shared_ptr<kit::TextView>& commentTextField() const { return _commentTextField; }
    const std::shared_ptr<kit::Label>& countLabel() const { return CountLabel_; }
    const std::shared_ptr<kit::Label>& commentToLabel() const { return _commentToLabel; }
    const std::shared_ptr<kit::Label>& commentToUserNameLabel() const { return _commentToUserNameLabel; }

    // The height of a comment row: its text in the system font 11 within 180 × 1000 (character
    // wrap), 105 up to 50 points of text, else 105 plus the excess; a reply 8 more.
    static double commentRowHeight(const UVComment& comment);

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // kit::TableViewDataSource, kit::TableViewDelegate
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  kit::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;

    // kit::TextViewDelegate, kit::AlertViewDelegate
    bool textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                         const std::string& replacement) override;
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    // The kind's "mode" and id parameter with the item's id.
    kit::Dict kindParams() const;
    template <class Handler>
    std::shared_ptr<UVConnectionNotification> send(const char* path, kit::Dict params, Handler finish,
                                                   const char* finishName, const char* failName);
    // A post or a deletion: its reply is handled also when it comes while the list is covered.
    void sendAction(const char* path, kit::Dict params,
                    void (IconCommentListViewController::*finish)(const kit::Notification&), const char* finishName,
                    const char* failName);
    void restartList();
    void sendComment();
    void sendDelete();
    // Shows the outcome of a post or delete reply; the reply when it succeeded.
    const kit::Dict* succeededReply(const kit::Notification& n, kit::Value& analyzed);
    void endBusy();
    void showCount(int count);
    void openUser(std::int64_t userID, bool ownPageForSelf);
    void askDelete(std::int64_t commentID);
    void copyText(const std::string& text);
    void presentTranslation();
    void buildAd();
    const UVComment* commentAt(int row) const;

    // Set before showing.
    int contentsCheck_ = 0;
    std::int64_t IconID_ = 0;
    std::int64_t WallpaperID_ = 0;
    std::int64_t StampID_ = 0;
    bool checkFrom_ = false;

    // The list.
    PagedList<UVComment> comments_{0};  // `listofComments`, `pages_`, the count, `_isMoreLoad`, `_TableCellRow`
    std::vector<double> commentHeights_;  // each comment's row height, worked out once when its page came
    bool Check_Data_set_ = false;
    Request _nowSendAPI = Request::None;
    int _comment_mode = 0;
    std::int64_t _rep_comment_id = 0;
    std::int64_t delete_comment_id_ = 0;
    std::string cutText_;
    CurrentRequest listRequest_;
    unsigned listGeneration_ = 0;  // a restart calls off a load-more that is still waiting

    // Views.
    std::shared_ptr<kit::TableView> CommentListTable_;
    std::shared_ptr<kit::View> Ad_View_;
    AbroadAdBanner abroadAd_;
    std::shared_ptr<MainActivityView> LoadView_;
    std::shared_ptr<kit::ActivityIndicatorView> _loadIndicator;
    std::shared_ptr<kit::ActivityIndicatorView> _moreIndicator;
    std::shared_ptr<kit::View> _commentView;
    std::shared_ptr<kit::TextView> _commentTextField;
    std::shared_ptr<kit::Label> CountLabel_;
    std::shared_ptr<kit::Label> _commentToLabel;
    std::shared_ptr<kit::Label> _commentToUserNameLabel;
};
