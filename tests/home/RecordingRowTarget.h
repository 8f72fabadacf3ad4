#pragma once
// A home screen stand-in for the rows' tests: it records every action a row's button sends, with
// the sender's tag, the id list a thumbnail button carries and the app fields of a promoted app.
#include <string>
#include <vector>

#include "core/ui/CPI_IconButton.h"
#include "core/ui/Thumbnail.h"
#include "foundation/Object.h"
#include "home/HomeRowTarget.h"
#include "ui/Button.h"

namespace hometest {

struct RowTap {
    std::string action;
    int tag = 0;
    UVReplyList ids;      // the sender's id_array, when it carries one
    UVText appstore_url;  // a promoted app's fields
    UVText appstore_id;
    UVText campaign_id;
    int is_dl = 0;
};

class RecordingRowTarget : public kit::Object, public HomeRowTarget {
public:
#define HOMETEST_RECORD(name) \
    void name(kit::Button& sender) override { record(#name, sender); }
    HOMETEST_RECORD(ToSetPage)
    HOMETEST_RECORD(ToWPSetPage)
    HOMETEST_RECORD(ToSTSetPage)
    HOMETEST_RECORD(Push_HomeImage)
    HOMETEST_RECORD(ToUserPage)
    HOMETEST_RECORD(ToSpecialPage)
    HOMETEST_RECORD(ToWPSpecialPage)
    HOMETEST_RECORD(ToSTSpecialPage)
    HOMETEST_RECORD(ClickCellButton_NewIconList)
    HOMETEST_RECORD(ClickCellButton_DLRanking)
    HOMETEST_RECORD(ClickCellButton_Attention)
    HOMETEST_RECORD(ClickCellButton_CPIList)
    HOMETEST_RECORD(ClickCellButton_UserRankIcon)
    HOMETEST_RECORD(ClickCellButton_WP_NewIconList)
    HOMETEST_RECORD(ClickCellButton_WP_DLRanking)
    HOMETEST_RECORD(ClickCellButton_WP_Attention)
    HOMETEST_RECORD(ClickCellButton_ST_NewIconList)
    HOMETEST_RECORD(ClickCellButton_ST_DLRanking)
    HOMETEST_RECORD(ClickCellButton_ST_Attention)
#undef HOMETEST_RECORD

    void ToAppStore(CPI_IconButton& sender) override {
        RowTap tap;
        tap.action = "ToAppStore";
        tap.tag = sender.tag();
        tap.appstore_url = sender.appstore_url();
        tap.appstore_id = sender.appstore_id();
        tap.campaign_id = sender.campaign_id();
        tap.is_dl = sender.is_dl();
        taps.push_back(tap);
    }

    std::vector<RowTap> taps;

private:
    void record(const char* action, kit::Button& sender) {
        RowTap tap;
        tap.action = action;
        tap.tag = sender.tag();
        if (auto* list = dynamic_cast<ThumbnailListIds*>(&sender)) tap.ids = list->id_array();
        taps.push_back(tap);
    }
};

}  // namespace hometest
