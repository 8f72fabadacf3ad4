// Where the detail screens lead: sharing to the social networks and LINE, the owner's and
// commenters' pages, and the category, colour and tag lists.
#include "community/UserPageOpening.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyFields.h"
#include "core/UVContentRecord.h"
#include "core/WebAddress.h"
#include "detail/DetailShareTexts.h"
#include "detail/DetailViewController.h"
#include "lists/CategoryListQuery.h"
#include "lists/ContentSearchQuery.h"
#include "services/Analytics.h"
#include "social/FacebookManager.h"
#include "social/TCWeiboManager.h"
#include "social/TwitterManager.h"
#include "social/TwitterPostViewController.h"
#include "ui/Button.h"
#include "ui/Window.h"

void DetailViewController::PushShareButton(kit::Button& /*sender*/) {
    auto sheet = kit::ActionSheet::create(localized("Linked with SNSs"), weakSelf<kit::ActionSheetDelegate>(),
                                          localized("Cancel"), std::nullopt,
                                          kind_.sharesToLINE ? std::vector<std::string>{"Facebook", "Twitter", "Tencent Weibo", "LINE"}
                                                             : std::vector<std::string>{"Facebook", "Twitter", "Tencent Weibo"});
    sheet->setTag(kShareSheetTag);
    showSheet(*sheet);
}

void DetailViewController::shareTo(int index) {
    const auto& settings = AppSettings::shared();
    // The share texts are built from the kind's localized share text, the preview address for this
    // item's id, and the LINE share address.
    const DetailShareTexts texts =
        DetailShareTexts::make(localized(kind_.shareText), settings.webBaseURL() + kind_.previewPath, recordID(),
                               settings.lineShareURL());
    // An unlinked network gets an alert offering the setting page. Its tag routes button 1 to
    // SettingViewController.
    auto unlinked = [this](const char* message) {
        auto alert = kit::AlertView::create(localized("Confirmation"), localized(message),
                                            weakSelf<kit::AlertViewDelegate>(), localized("Cancel"),
                                            {localized("To a setting page")});
        alert->setTag(kind_.settingsAlertTag);
        alert->show();
    };
    static const char* const kNetworks[] = {"Facebook", "Twitter", "Tencent", "LINE"};
    switch (index) {
        case 0:
            if (FacebookManager::sharedManager().isSessionValid())
                shareToFacebook(texts.link);
            else
                unlinked("Facebook must be connected through the settings page.");
            break;
        case 1:
            // Unlike the other cases, an unlinked Twitter returns here, so no analytics event is
            // logged for it.
            if (!TwitterManager::sharedManager().isAuthorized()) {
                unlinked("Twitter must be connected through the settings page.");
                return;
            }
            {
                auto composer = TwitterPostViewController::create();
                composer->setText(texts.tweet);
                push(composer);
            }
            break;
        case 2: {
            auto& weibo = TCWeiboManager::sharedManager();
            if (weibo.isSessionValid()) {
                // The manager gets this screen as its main view before sharing, with an empty
                // picture address.
                weibo.setMainView(strongSelf<DetailViewController>());
                weibo.sharePictURL("", texts.weibo, *this);
            } else {
                unlinked("Tencent Weibo must be connected through the settings page.");
            }
            break;
        }
        // Index 3, LINE: the link opens only if it parses as a URL.
        default:
            if (auto url = kit::URL::parse(texts.line)) openWebAddress(*url);
            break;
    }
    // A Weibo share logs the kind's own Weibo event when the kind has one; every other share logs
    // the common event. The parameter names the network from kNetworks.
    const char* event = index == 2 && kind_.weiboShareEvent ? kind_.weiboShareEvent : kind_.shareEvent;
    kit::Analytics::tagEvent(event, kit::Dict{{"選択項目", kNetworks[index]}});
}

// Users.

void DetailViewController::openUser(std::int64_t userID) { push(userPageFor(userID, OwnPage::ForSignedInUser)); }

void DetailViewController::pushUserIcon(kit::Button& /*sender*/) {
    // Opens the item's owner; nothing happens before the record is loaded.
    if (auto content = record()) openUser(content->user_id());
}

void DetailViewController::pushUserNameLabel(kit::Button& sender) { pushUserIcon(sender); }

// The tag is the commenter's user id, set in commentsCell.
void DetailViewController::pushUserName(kit::Button& sender) { openUser(sender.tag()); }

// Lists.

void DetailViewController::openCategoryList(int menuCheck, std::int64_t id, const UVText& name, const char* keywordType) {
    std::shared_ptr<CategoryListQuery> query;
    // makeCategoryList fills query, which is set up before the list is pushed. The keyword is the
    // id as decimal text, so id 12 gives "12".
    auto list = makeCategoryList(query);
    query->setSearch_ID(id);
    query->setCategory_name(name);
    query->setCategory_menu_check(menuCheck);
    query->setKeyword_type(keywordType);
    query->setKeyword(std::to_string(id));
    push(list);
}

void DetailViewController::pushCategoryName(kit::Button& /*sender*/) {
    // Uses menu check 0 with the category id; the colour uses 2 with the colour id.
    if (auto content = record()) openCategoryList(0, content->category_id(), content->category_name(), "category_id");
}

void DetailViewController::pushColorName(kit::Button& /*sender*/) {
    if (auto content = record()) openCategoryList(2, content->color_id(), content->color_name(), "color_id");
}

void DetailViewController::pushTagName(kit::Button& sender) {
    auto content = record();
    const int index = sender.tag();
    // The tag is the index set in categoryCell. An index outside the record's tags, or a tag
    // without a readable id, opens nothing.
    if (!content || !content->tags() || index < 0 || index >= static_cast<int>(content->tags()->size())) return;
    const kit::Value& tag = (*content->tags())[static_cast<std::size_t>(index)];
    const auto tagID = ReplyFields::recordId(tag["id"]);
    if (!tagID) return;
    std::shared_ptr<ContentSearchQuery> query;
    auto list = makeTagList(query);
    query->setMode("tag");
    query->setKeyword(std::to_string(*tagID));
    query->setKeyword_type("tag_id");
    query->setPage_title(tag["name"].stringValue());
    push(list);
}

// Related items.

UVReplyList DetailViewController::relatedIndices(const UVReplyList& ids) {
    // One decimal string per id, from "0" to count minus one: three ids give "0", "1", "2", and an
    // absent list gives an empty array.
    auto indices = std::make_shared<kit::Array>();
    const std::size_t count = ids ? ids->size() : 0;
    for (std::size_t i = 0; i < count; ++i) indices->push_back(std::to_string(i));
    return indices;
}

void DetailViewController::openRelated(const std::shared_ptr<DetailViewController>& detail, const UVReplyList& ids,
                                       int index) {
    // An index without a readable id opens nothing. Otherwise the detail screen gets paging
    // buttons, the whole id list and the index within it.
    const auto id = ReplyFields::recordIdAt(ids, index);
    if (!id) return;
    detail->setIsShowPagingButton(true);
    detail->setDataIDArray(ids);
    detail->setArrayIndex(index);
    detail->setItemID(*id);
    push(detail);
}
