/*
 * Tests parts of the detail screen in isolation, plus a few paths of its reply handling. The parts
 * are the comments section's row layout, the share texts, the related rows of wallpapers, stamps,
 * icons and installed apps, and how the screen treats short, stale or early replies. The related
 * rows run as a parameterized suite: each RelatedFill fills a fresh cell with records whose ids
 * start at 70 and returns its four slot buttons. A tap is checked against TapRecorder's log. The
 * DetailReplies tests call the screen's reply handlers directly with made-up notifications.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DetailScreenFixture.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/UVAppli.h"
#include "core/UVConnectionNotification.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/GridItemTarget.h"
#include "core/ui/IconButton.h"
#include "core/ui/STButton.h"
#include "core/ui/WPButton.h"
#include "detail/DetailCommentsSection.h"
#include "detail/DetailShareTexts.h"
#include "detail/IconCommentButtonCell.h"
#include "detail/RelatedIconListCell.h"
#include "detail/RelatedSTListCell.h"
#include "detail/RelatedWPListCell.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace detailtest {
namespace {

TEST(DetailCommentsSection, RowsFollowTheCommentCount) {
    using Row = DetailCommentsSection::Row;
    const struct {
        int count;
        int rows;
        std::vector<Row> kinds;
    } cases[] = {
        {0, 1, {Row::Button}},
        {1, 2, {Row::Comment, Row::Button}},
        {5, 6, {Row::Comment, Row::Comment, Row::Comment, Row::Comment, Row::Comment, Row::Button}},
        {6, 7, {Row::More, Row::Comment, Row::Comment, Row::Comment, Row::Comment, Row::Comment, Row::Button}},
        {80, 7, {Row::More, Row::Comment, Row::Comment, Row::Comment, Row::Comment, Row::Comment, Row::Button}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const DetailCommentsSection section{c.count};
        ASSERT_EQ(section.cell_low_count(), c.rows);
        EXPECT_EQ(section.check_morecomment_cell(), c.count >= 6);
        for (int row = 0; row < c.rows; ++row) EXPECT_EQ(section.kind(row), c.kinds[static_cast<std::size_t>(row)]);
    }
    // With the More row at 0, row 1 is comment index 0.
    EXPECT_EQ(DetailCommentsSection{8}.commentIndex(1), 0);
}

TEST(DetailShareTexts, MakeTheTweetTheLinkTheWeiboTextAndTheLineAddress) {
    // The tweet joins text, base link and id directly, and the Weibo text puts them on separate
    // lines with a tag. The LINE address appends the percent-encoded text and newline, then the
    // link as is.
    const auto texts = DetailShareTexts::make("Look ☆", "https://web.example/icon/preview/", 12,
                                              "https://line.example/R/msg/text/?");
    EXPECT_EQ(texts.tweet, "Look ☆https://web.example/icon/preview/12");
    EXPECT_EQ(texts.link, "https://web.example/icon/preview/12");
    EXPECT_EQ(texts.weibo, "Look ☆\nhttps://web.example/icon/preview/12\n#Tavelin");
    EXPECT_EQ(texts.line,
              "https://line.example/R/msg/text/?Look%20%E2%98%86%0Ahttps://web.example/icon/preview/12");
}

TEST(RelatedWPListCell, FillsTheFirstFourSlotsWithTheirIndicesAndHidesTheRest) {
    auto wallpapers = std::make_shared<std::vector<std::shared_ptr<UVWallpaper>>>();
    for (int i = 0; i < 2; ++i) {
        auto wallpaper = std::make_shared<UVWallpaper>();
        wallpaper->setWp_url("http://127.0.0.1:1/wp" + std::to_string(i) + ".png");
        wallpapers->push_back(wallpaper);
    }
    auto cell = RelatedWPListCell::create();
    // The index array {0, 1} fills two of the four slots: shown buttons are tagged with their
    // index, and the rest are hidden.
    cell->setWallpaperArrayWithIndexArray(wallpapers, ImageStore::initWithDelegate(), nullptr,
                                          std::make_shared<kit::Array>(kit::Array{0, 1}));
    // Slots are 78 points apart: 9 + 3 × 78 = 243 for slot 3.
    EXPECT_EQ(cell->slot(0)->frame(), kit::Rect(9, 7, 75, 120));
    EXPECT_EQ(cell->slot(3)->frame(), kit::Rect(243, 7, 75, 120));
    EXPECT_FALSE(cell->slot(1)->wallpaperButton()->isHidden());
    EXPECT_EQ(cell->slot(1)->wallpaperButton()->tag(), 1);
    EXPECT_TRUE(cell->slot(2)->wallpaperButton()->isHidden());
    EXPECT_TRUE(cell->slot(3)->wallpaperButton()->isHidden());
}

// A related row filled without indices: the items (ids 70, 71, ...), the cell's fill, and the
// buttons of its four slots.
struct RelatedFill {
    const char* name;
    int items;
    std::function<std::vector<std::shared_ptr<kit::Button>>(int items, const std::shared_ptr<ImageStore>& store,
                                                            const std::shared_ptr<GridItemTarget>& screen)>
        fill;
    // Fewer tags than four means the later slots must be hidden.
    std::vector<int> shownTags;  // the buttons' tags of the shown slots, from the left
    const char* action;
};

// Lets the test framework print a case by its name.
void PrintTo(const RelatedFill& fill, std::ostream* os) { *os << fill.name; }

template <class Record>
UVRecordList<Record> relatedRecords(int count, void (Record::*setID)(std::int64_t)) {
    auto records = std::make_shared<std::vector<std::shared_ptr<Record>>>();
    for (int i = 0; i < count; ++i) {
        auto record = std::make_shared<Record>();
        (*record.*setID)(70 + i);
        record->setName("related " + std::to_string(i));
        records->push_back(record);
    }
    return records;
}

template <class Cell, class ItemView, class Button>
std::vector<std::shared_ptr<kit::Button>> slotButtons(Cell& cell,
                                                      const std::shared_ptr<Button>& (ItemView::*button)() const) {
    std::vector<std::shared_ptr<kit::Button>> buttons;
    for (int i = 0; i < 4; ++i) buttons.push_back(((*cell.slot(i)).*button)());
    return buttons;
}

// Stands in for the screen and logs each action's name with the sender's tag.
class TapRecorder : public kit::Object, public GridItemTarget {
public:
    void ToSetPage(kit::Button& sender) override { taps.push_back("ToSetPage " + std::to_string(sender.tag())); }
    void ToWPSetPage(kit::Button& sender) override { taps.push_back("ToWPSetPage " + std::to_string(sender.tag())); }
    void ToSTSetPage(kit::Button& sender) override { taps.push_back("ToSTSetPage " + std::to_string(sender.tag())); }
    std::vector<std::string> taps;
};

class RelatedRowWithoutIndices : public testing::TestWithParam<RelatedFill> {};

// Slot i shows item i with its id (or the base tag plus i) on its button, slots past the items
// are hidden, items past the fourth are not shown, and a tap names the item to the screen.
TEST_P(RelatedRowWithoutIndices, TagsTheShownSlotsAndHidesTheRest) {
    const RelatedFill& c = GetParam();
    auto screen = std::make_shared<TapRecorder>();
    const auto buttons = c.fill(c.items, ImageStore::initWithDelegate(), screen);
    ASSERT_EQ(buttons.size(), 4u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const bool shown = i < c.shownTags.size();
        EXPECT_EQ(buttons[i]->isHidden(), !shown);
        if (shown) EXPECT_EQ(buttons[i]->tag(), c.shownTags[i]);
    }
    buttons[1]->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
    // A tap on slot 1 must reach the screen once, with that slot's tag, e.g. "ToSTSetPage 71".
    EXPECT_EQ(screen->taps, std::vector<std::string>{std::string(c.action) + " " + std::to_string(c.shownTags[1])});
}

using SlotButtons = std::vector<std::shared_ptr<kit::Button>>;
using RelatedStore = std::shared_ptr<ImageStore>;
using RelatedTarget = std::shared_ptr<GridItemTarget>;

SlotButtons stampRow(int n, const RelatedStore& store, const RelatedTarget& screen) {
    auto cell = RelatedSTListCell::create();
    cell->setSTArray(relatedRecords(n, &UVStamp::setSt_id), store, screen);
    return slotButtons(*cell, &StampListButtonView::stampButton);
}

SlotButtons wallpaperRow(int n, const RelatedStore& store, const RelatedTarget& screen) {
    auto cell = RelatedWPListCell::create();
    cell->setWallpaperArray(relatedRecords(n, &UVWallpaper::setWp_id), store, screen);
    return slotButtons(*cell, &WallpaperListButtonView::wallpaperButton);
}

SlotButtons iconRow(int n, const RelatedStore& store, const RelatedTarget& screen) {
    auto cell = RelatedIconListCell::create();
    cell->setIconArray(relatedRecords(n, &UVIcon::setIcon_id), store, screen);
    return slotButtons(*cell, &IconListButtonView::iconButton);
}

// Installed apps from the tag 8.
SlotButtons appRow(int n, const RelatedStore& store, const RelatedTarget& screen) {
    auto apps = std::make_shared<std::vector<std::shared_ptr<UVAppli>>>();
    for (int i = 0; i < n; ++i) apps->push_back(std::make_shared<UVAppli>());
    auto cell = RelatedIconListCell::create();
    // Apps carry no ids, so the slots are tagged from the base 8: 8, 9 and 10.
    cell->setUserAppArray(apps, 8, store, screen);
    return slotButtons(*cell, &IconListButtonView::iconButton);
}

INSTANTIATE_TEST_SUITE_P(Detail, RelatedRowWithoutIndices,
                         testing::Values(RelatedFill{"TwoStamps", 2, stampRow, {70, 71}, "ToSTSetPage"},
                                         RelatedFill{"SixStamps", 6, stampRow, {70, 71, 72, 73}, "ToSTSetPage"},
                                         RelatedFill{"TwoWallpapers", 2, wallpaperRow, {70, 71}, "ToWPSetPage"},
                                         RelatedFill{"FiveIcons", 5, iconRow, {70, 71, 72, 73}, "ToSetPage"},
                                         RelatedFill{"ThreeInstalledAppsFromTag8", 3, appRow, {8, 9, 10}, "ToSetPage"}),
                         [](const testing::TestParamInfo<RelatedFill>& info) { return std::string(info.param.name); });

using DetailReplies = DetailScreenTest;

// A comment row that the reply's comments lack is empty and 0 high; the button row stays last.
TEST_F(DetailReplies, RowsOfCommentsTheReplyLacksAreEmpty) {
    auto screen = open(kThirdIcon);
    // The reply claims 3 comments but carries only one, and with a date that does not parse.
    kit::Dict result{{"id", kThirdIcon},
                     {"user_id", kAki},
                     {"comments", kit::Dict{{"count", 3},
                                            {"comments", kit::Array{kit::Dict{{"id", 9}, {"description", "only"},
                                                                              {"date", "junk"}}}}}}};
    screen->applyDetail(kit::Dict{{"status", 1}, {"token_status", 0}, {"result", result}});
    auto& table = *screen->detailTable();
    // Section 3 has one row per counted comment plus the button row: 3 + 1 = 4. The one present
    // comment is 60 high, the two missing ones 0, and the button row 50.
    ASSERT_EQ(table.numberOfRowsInSection(3), 4);
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 0}).height(), 60);
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 1}).height(), 0);
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 2}).height(), 0);
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 3}).height(), 50);
    EXPECT_EQ(screen->commnets()[0]->date(), "junk");  // a date that does not parse shows as given
}

// Answers of requests the screen no longer waits for change nothing: an older detail reply or
// failure, and a like reply for an icon it has paged away from.
TEST_F(DetailReplies, AnswersToEarlierRequestsAreDropped) {
    logIn(kAki);
    auto screen = open(kSecondIcon);
    const int likes = screen->icon()->good_count();
    auto stale = [](const char* key, int id) {
        return UVConnectionNotification::initWithURL(AppSettings::shared().apiURL("/icon/detail"),
                                                     kit::Dict{{key, std::to_string(id)}}, "finish", "fail");
    };
    // These notifications are built afresh rather than taken from the screen's own requests.
    // Neither the empty detail reply nor the failure may raise the error panel.
    screen->uVConnectionDidReceive({"finish", stale("target_icon_id", kSecondIcon), {}});  // unreadable: no panel
    screen->uVConnectionDidFailReceive({"fail", stale("target_icon_id", kSecondIcon), {}});
    EXPECT_FALSE(app->window()->viewWithTag(kErrorPanelTag));
    // Like replies name the third icon while the screen shows the second. They raise no alert and
    // leave the like count and the icon unchanged.
    screen->DoLikeDidReceive({"finish", stale("target_icon_id", kThirdIcon), {}});
    screen->DoLikeDidFailReceive({"fail", stale("target_icon_id", kThirdIcon), {}});
    EXPECT_EQ(alertTitle(), "");
    EXPECT_EQ(screen->icon()->good_count(), likes);
    EXPECT_EQ(screen->icon()->icon_id(), kSecondIcon);
}

TEST_F(DetailReplies, BeforeTheFirstReplyTheCommentButtonOpensNothing) {
    logIn(kAki);
    auto first = open(kThirdIcon);
    // The second screen is pushed without running the driver, so its detail reply has not been
    // applied.
    auto screen = AboutIconVIewController::create();
    screen->setIconID(kNewestIcon);
    first->navigationController()->pushViewController(screen, false);
    auto row = std::dynamic_pointer_cast<IconCommentButtonCell>(screen->detailTable()->cellForRowAtIndexPath({3, 0}));
    ASSERT_TRUE(row);
    screen->ClickDoComment(*row->comment_button());  // the busy view covers it from a finger
    // Calling the handler directly gets past the busy view, yet nothing is pushed, since the
    // detail data is not set.
    EXPECT_EQ(front(), screen);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Once idle, the first reply has been applied.
    EXPECT_TRUE(screen->isDataSet());
}

}  // namespace
}  // namespace detailtest
