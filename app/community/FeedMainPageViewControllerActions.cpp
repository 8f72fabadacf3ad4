// The Feed tab's row actions: opening the poster, the item and its comments, and liking in place.
#include "community/CommunityOpening.h"
#include "community/FeedMainPageViewController.h"
#include "core/ActionRequest.h"
#include "core/AppSettings.h"
#include "core/ReplyFields.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/LocalizedAlert.h"
#include "detail/IconCommentListViewController.h"
#include "ui/Button.h"

namespace {

// Kind 0 is an icon, 1 a wallpaper and 2 a stamp, which is also the value given to
// setContentsCheck. Any other kind sets no id.
void pushComments(const std::shared_ptr<kit::NavigationController>& navigation, int kind, std::int64_t itemID) {
    if (!navigation) return;
    auto comments = IconCommentListViewController::create();
    comments->setCheckFrom(false);
    if (kind == 0) comments->setIconID(itemID);
    if (kind == 1) comments->setWallpaperID(itemID);
    if (kind == 2) comments->setStampID(itemID);
    comments->setContentsCheck(kind);
    navigation->pushViewController(comments, true);
}

// The id of a feed record of the kind, or nothing for another kind.
template <class Record>
std::optional<std::int64_t> idOf(const UVContentRecord& record, std::int64_t (Record::*id)() const) {
    const auto* typed = dynamic_cast<const Record*>(&record);
    return typed ? std::optional<std::int64_t>((typed->*id)()) : std::nullopt;
}

}  // namespace

// For one kind: `param` is both the request's field and the key read from the reply's "result".
// Each way holds the path, the reply handler and the success and failure notification names. idOf
// reads a record's id of that kind.
struct FeedMainPageViewController::LikeRequest {
    using Selector = UVConnection::Selector<FeedMainPageViewController>;
    struct Way {
        const char* path;
        Selector finish;
        const char* finishName;
        const char* failName;
    };
    const char* param;
    Way like;
    Way unlike;
    std::optional<std::int64_t> (*idOf)(const UVContentRecord&);
};

// The three tables are function-local statics, built once on the first call. Any kind other than
// Icon or Wallpaper maps to the stamp table.
const FeedMainPageViewController::LikeRequest& FeedMainPageViewController::likeRequest(Kind kind) {
    using F = FeedMainPageViewController;
    static const LikeRequest kIcon{
        "target_icon_id",
        {"/icon/good", &F::DoLikeIconDidReceive, "DoLikeIconDidReceivesData", "DoLikeIconDidReceivesError"},
        {"/icon/nogood", &F::DoNotLikeIconDidReceive, "DoNotLikeIconDidReceivesData", "DoNotLikeIconDidReceivesError"},
        [](const UVContentRecord& r) { return idOf<UVIcon>(r, &UVIcon::icon_id); }};
    static const LikeRequest kWallpaper{
        "target_wp_id",
        {"/wp/good", &F::DoLikeWPDidReceive, "DoLikeWPDidReceivesData", "DoLikeWPDidReceivesError"},
        {"/wp/nogood", &F::DoNotLikeWPDidReceive, "DoNotLikeWPDidReceivesData", "DoNotLikeWPDidReceivesError"},
        [](const UVContentRecord& r) { return idOf<UVWallpaper>(r, &UVWallpaper::wp_id); }};
    static const LikeRequest kStamp{
        "target_st_id",
        {"/st/good", &F::DoLikeSTDidReceive, "DoLikeSTDidReceivesData", "DoLikeSTDidReceivesError"},
        {"/st/nogood", &F::DoNotLikeSTDidReceive, "DoNotLikeSTDidReceivesData", "DoNotLikeSTDidReceivesError"},
        [](const UVContentRecord& r) { return idOf<UVStamp>(r, &UVStamp::st_id); }};
    return kind == Kind::Icon ? kIcon : kind == Kind::Wallpaper ? kWallpaper : kStamp;
}

// Opening.

void FeedMainPageViewController::Push_UserIcon(kit::Button& sender) {
    pushUserPage(navigationController(), sender.tag(), OwnPage::Never);
}
void FeedMainPageViewController::Push_UserName(kit::Button& sender) {
    pushUserPage(navigationController(), sender.tag(), OwnPage::Never);
}

void FeedMainPageViewController::Push_IconImage(kit::Button& sender) {
    // The thumbnail's tag carries the item id.
    pushItemDetail<AboutIconVIewController>(navigationController(), sender.tag());
}

void FeedMainPageViewController::Push_WPImage(kit::Button& sender) {
    pushItemDetail<AboutWallPaperViewController>(navigationController(), sender.tag());
}

void FeedMainPageViewController::Push_STImage(kit::Button& sender) {
    pushItemDetail<AboutStampViewController>(navigationController(), sender.tag());
}

void FeedMainPageViewController::Push_IconCommentButton(kit::Button& sender) {
    // 0 selects the icon id in pushComments.
    pushComments(navigationController(), 0, sender.tag());
}

void FeedMainPageViewController::Push_WPCommentButton(kit::Button& sender) {
    pushComments(navigationController(), 1, sender.tag());
}

void FeedMainPageViewController::Push_STCommentButton(kit::Button& sender) {
    pushComments(navigationController(), 2, sender.tag());
}

// Likes.

void FeedMainPageViewController::Push_IconLikeButton(kit::Button& sender) { like(Kind::Icon, sender); }
void FeedMainPageViewController::Push_WPLikeButton(kit::Button& sender) { like(Kind::Wallpaper, sender); }
void FeedMainPageViewController::Push_STLikeButton(kit::Button& sender) { like(Kind::Stamp, sender); }

void FeedMainPageViewController::like(Kind kind, kit::Button& sender) {
    // A selected button means the item is liked, so the unlike way is sent; otherwise the like
    // way.
    sender.setEnabled(false);
    const LikeRequest& request = likeRequest(kind);
    const bool liked = sender.isSelected();
    const LikeRequest::Way& way = liked ? request.unlike : request.like;
    const std::int64_t itemID = sender.tag();
    const auto self = strongSelf<FeedMainPageViewController>();
    // The success name carries the item id, for example "DoLikeIconDidReceivesData 42" for item
    // 42, so each item's request has its own name.
    ActionRequest::send(way.path, kit::Dict{{request.param, std::to_string(itemID)}},
                        std::string(way.finishName) + " " + std::to_string(itemID),
                        ActionRequest::toScreen(self, way.finish), way.failName,
                        ActionRequest::toScreen(self, &FeedMainPageViewController::LikeButtonDidFailReceive));
    // The button flips before any reply arrives. The reply then sets the record and reloads the
    // table.
    sender.setSelected(!liked);
}

void FeedMainPageViewController::DoLikeIconDidReceive(const kit::Notification& n) {
    likeDidReceive(Kind::Icon, true, n);
}
void FeedMainPageViewController::DoNotLikeIconDidReceive(const kit::Notification& n) {
    likeDidReceive(Kind::Icon, false, n);
}
void FeedMainPageViewController::DoLikeWPDidReceive(const kit::Notification& n) {
    likeDidReceive(Kind::Wallpaper, true, n);
}
void FeedMainPageViewController::DoNotLikeWPDidReceive(const kit::Notification& n) {
    likeDidReceive(Kind::Wallpaper, false, n);
}
void FeedMainPageViewController::DoLikeSTDidReceive(const kit::Notification& n) {
    likeDidReceive(Kind::Stamp, true, n);
}
void FeedMainPageViewController::DoNotLikeSTDidReceive(const kit::Notification& n) {
    likeDidReceive(Kind::Stamp, false, n);
}

// A successful reply sets is_good on every record of this kind whose id matches the reply's
// result[param]. Records of other kinds are skipped even when their number is the same.
void FeedMainPageViewController::likeDidReceive(Kind kind, bool liked, const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const LikeRequest& request = likeRequest(kind);
    const kit::Dict* reply = successfulReply(
        analyzed, showConnectionFailedAlert,
        [](const std::string& message) { showLocalizedAlert("Connection failed.", message, "OK"); });
    if (reply) {
        const kit::Value& itemID = (*reply)["result"][request.param];
        for (const auto& record : feed_.records) {
            const auto shown = request.idOf(*record);  // none for a record of another kind
            if (shown && ReplyFields::namesRecord(*shown, itemID)) record->setIs_good(liked ? 1 : 0);
        }
    }
    // Reloads in every case, failure included, so the rows are rebuilt from the records.
    feed_table_->reloadData();
}

void FeedMainPageViewController::LikeButtonDidFailReceive(const kit::Notification& /*n*/) {
    // After the alert, the table is reloaded so the rows are rebuilt from the records.
    showCheckConnectionAlert();
    feed_table_->reloadData();
}
