#pragma once
// What the three home-screen page records share: the ticker text, the special banners, the new and
// ranking menus and the attention menus of one top-contents reply. A record owns its lists and
// menus for its whole life; every refill empties and reuses them, so a holder of the record, or of
// one of its lists, always sees the current reply (a menu's contents and id lists are new for
// every reply; the previous ones are emptied first).
//
// setData reads the reply's "result": "information" (the ticker, "" when missing), "special",
// "new", "ranking" and "attention", in reply order; an item is read only with its record id
// (UVItemList.h), a banner and an attention menu always. A section that is missing or of another
// type is empty; a reply without "result" leaves the record empty.
#include <memory>
#include <string_view>

#include "core/ReplyFields.h"
#include "core/TVLTopSPData.h"
#include "core/UVContentRecord.h"
#include "core/UVItemList.h"
#include "core/UVRecordList.h"
#include "core/UVTopMenu.h"

class TVLTopPageData : public kit::Object {
public:
    const UVText& infomationText() const { return infomationText_; }
    void setInfomationText(UVText v) { infomationText_ = std::move(v); }
    const UVRecordList<TVLTopSPData>& specialBannerDataArray() const { return specialBanners_; }
    const UVRecordList<UVTopMenu>& attentionDataArray() const { return attention_; }

    // Empties the lists and menus in place and gives the fixed menus their localized titles.
    virtual void clearAllData();
    void setData(const kit::Value& reply);

protected:
    using Items = UVItemList<kit::ObjectRef>;
    struct Page {
        std::string_view freshTitle;    // localized keys
        std::string_view popularTitle;
        std::string_view attentionItems;  // the key of an attention entry's items
        Items (*parseItems)(const kit::Value& array, bool attention);
    };

    explicit TVLTopPageData(Page page) : page_(page) {}

    // The page's item records; attention items also read "user_id" when asked.
    template <class R, bool AttentionReadsUserId>
    static Items itemsOf(const kit::Value& array, bool attention) {
        return UVParseItems<kit::ObjectRef>(array, [attention](const kit::Value& item) {
            auto record = R::fromReply(item, UVReplySource::List);
            if (AttentionReadsUserId && attention) record->setUser_id(ReplyFields::integer(item, "user_id"));
            return record;
        });
    }

    virtual void readOwnSections(const kit::Value&) {}  // after "special"

    const std::shared_ptr<UVTopMenu> fresh_ = std::make_shared<UVTopMenu>();
    const std::shared_ptr<UVTopMenu> popular_ = std::make_shared<UVTopMenu>();

private:
    static void install(UVTopMenu& menu, Items items);

    Page page_;
    UVText infomationText_;
    const UVRecordList<TVLTopSPData> specialBanners_ = std::make_shared<std::vector<std::shared_ptr<TVLTopSPData>>>();
    const UVRecordList<UVTopMenu> attention_ = std::make_shared<std::vector<std::shared_ptr<UVTopMenu>>>();
};
