/*
 * Tests the icon comment list screen from request to row. The tests cover which parameters each
 * kind sends, one-second delayed paging, guarding against repeated or malformed pages, the empty
 * state, date text, row layout and pictures. Some tests seed the local service with addListComment
 * and read its real replies. Others install the recorder with canned entries and inspect the
 * decoded parameters through sent, or rewrite the service's replies with rewriteResults. Cells are
 * fetched through cellAt so that each row is on screen before it is read.
 */
#include <gtest/gtest.h>

#include "CommentListFixture.h"
#include "CommentSampleData.h"
#include "core/ImageStore.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "detail/CommentPageIconButtonView.h"
#include "detail/CommentRowCell.h"
#include "core/ui/IconButton.h"
#include "driver/Scrolling.h"
#include "foundation/DateFormatter.h"
#include "foundation/Device.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <set>

namespace detailtest {
namespace {


// Finds the sample item whose comment count is kCommentedIconComments. The paging tests expect 45
// comments for it.
long long commentedIcon(service::Store& store) {
    return store
        .queryRow("SELECT item_id FROM comments GROUP BY item_id HAVING COUNT(*) = ?",
                  {service::kCommentedIconComments})["item_id"]
        .integerValue();
}

TEST_F(CommentListTest, TheKindPicksTheModeAndTheIdParameter) {
    useRecorder();
    const struct {
        int kind;
        const char* mode;
        const char* idKey;
    } cases[] = {{0, "icon", "target_icon_id"}, {1, "wp", "target_wp_id"}, {2, "st", "target_st_id"},
                 {7, "st", "target_st_id"},     {-1, "st", "target_st_id"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each kind gets its own id, 40 plus the kind, so the newest request can be matched: kind
        // 1 must send target_wp_id "41".
        openList(c.kind, 40 + c.kind);
        const auto lists = sent("/comment/lists");
        ASSERT_FALSE(lists.empty());
        const kit::Dict& params = lists.back();
        EXPECT_EQ(params["mode"].stringValue(), c.mode);
        EXPECT_EQ(params[c.idKey].stringValue(), std::to_string(40 + c.kind));  // decimal text
        EXPECT_EQ(params["page"].stringValue(), "0");
        // Only mode, one id key and page are sent. The other two ids that openList sets do not
        // appear.
        EXPECT_EQ(params.size(), 3u);
    }
}

TEST_F(CommentListTest, PagesLoadOneSecondAfterTheLastRowShows) {
    const long long icon = commentedIcon(*store);
    ASSERT_NE(icon, 0);
    auto list = openList(0, static_cast<int>(icon));
    auto table = list->CommentListTable();
    // 45 comments at 20 per page: the first reply holds 20, and the table adds a load-more row,
    // making 21.
    EXPECT_EQ(list->listofComments().size(), 20u);
    EXPECT_EQ(list->All_Comment_Count(), 45);
    EXPECT_EQ(table->numberOfRowsInSection(0), 21);

    // Two more pages follow. The second reaches 40 held and 41 rows. The third reaches the count
    // of 45, so the load-more row goes and rows equal comments.
    for (const auto& [held, rows] : std::vector<std::pair<std::size_t, int>>{{40, 41}, {45, 45}}) {
        ASSERT_TRUE(std::dynamic_pointer_cast<LoadMoreCell>(cellAt(*list, table->numberOfRowsInSection(0) - 1)));
        EXPECT_TRUE(list->isMoreLoad());
        const int page = list->pages();
        // Waiting 0.9 s and then 0.1 s shows that the next page is asked for at the one-second
        // mark and not before.
        ASSERT_TRUE(kit::driver::wait(0.9));
        EXPECT_EQ(list->pages(), page) << "not before 1.0 s";
        ASSERT_TRUE(kit::driver::wait(0.1));
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_EQ(list->listofComments().size(), held);
        EXPECT_EQ(table->numberOfRowsInSection(0), rows);
        EXPECT_FALSE(list->isMoreLoad());
    }
    // Row 44 is the 45th comment, now a comment row rather than a load-more row.
    EXPECT_TRUE(std::dynamic_pointer_cast<CommentRowCell>(cellAt(*list, 44)));
    EXPECT_FALSE(list->isMoreLoad());
}

// The list counts its pages itself and shows a comment once: whatever page number a reply gives,
// a repeated page or comment adds nothing, and a page adding nothing ends the list, whatever its
// count. Scrolled to the end for 30 s, it asks a bounded number of pages.
TEST_F(CommentListTest, KeepsItsOwnPageCounterShowsEachCommentOnceAndEnds) {
    const long long icon = commentedIcon(*store);
    ASSERT_NE(icon, 0);
    // Shared so that every copy of the "page 0's rows again" lambda sees the rows stored from the
    // first reply.
    const auto firstPage = std::make_shared<kit::Value>();
    const struct {
        const char* name;
        std::function<void(kit::Dict&, int)> rewrite;
        std::size_t held;
        // Also equals list->pages() plus one, because the list's own counter starts at 0.
        int pages;  // asked from 0, one request each
    } cases[] = {
        {"page -1", [](kit::Dict& r, int) { r.set("page", -1); }, 45, 3},
        {"page \"x\"", [](kit::Dict& r, int) { r.set("page", "x"); }, 45, 3},
        {"page 0's rows again",
         [firstPage](kit::Dict& r, int index) {
             // The first reply's rows are kept, and every later reply is made to repeat them. The
             // second request therefore adds nothing and ends the list at 20 comments after 2
             // requests.
             if (index == 0) *firstPage = r["lists"];
             r.set("lists", *firstPage);
             r.set("page", 0);
         },
         20, 2},
        {"comment 77 throughout",
         [](kit::Dict& r, int) {
             kit::Array lists = *r["lists"].asArray();
             // Every row shares id 77, so a page collapses to one comment. As the one-held-comment
             // test shows, that does not ask for more, so there is 1 request.
             for (auto& entry : lists) entry.asDict()->set("id", 77);
             r.set("lists", std::move(lists));
         },
         1, 1},
        {"a count of 2^63-1", [](kit::Dict& r, int) { r.set("count", std::numeric_limits<std::int64_t>::max()); }, 45,
         4},
        // A row without a record id is not shown (nor acted on); a page of only such rows adds nothing.
        {"ids \"x\" throughout",
         [](kit::Dict& r, int) {
             kit::Array lists = *r["lists"].asArray();
             for (auto& entry : lists) entry.asDict()->set("id", "x");
             r.set("lists", std::move(lists));
         },
         0, 1},
        {"ids \"x\", 0 and 1.5 on every page",
         [](kit::Dict& r, int) {
             kit::Array lists = *r["lists"].asArray();
             const kit::Value refused[] = {"x", 0, 1.5};
             // The first three rows of each page get ids that are refused. Three pages of 45 lose
             // 9, leaving 36, and a fourth request adding nothing ends the list.
             for (std::size_t i = 0; i < lists.size() && i < 3; ++i) lists[i].asDict()->set("id", refused[i]);
             r.set("lists", std::move(lists));
         },
         36, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The returned counter counts the lists replies of this case only, since each case
        // installs its own rewrite.
        auto replies = rewriteResults("/comment/lists", c.rewrite);
        auto list = openList(0, static_cast<int>(icon));
        auto table = list->CommentListTable();
        // Each second the last row is shown again, so any pending load-more fires. Thirty seconds
        // of this bound the requests a non-ending list would make.
        for (int second = 0; second < 30; ++second) {
            cellAt(*list, table->numberOfRowsInSection(0) - 1);
            ASSERT_TRUE(kit::driver::wait(1));
        }
        EXPECT_EQ(list->listofComments().size(), c.held);
        std::set<long long> ids;
        for (const auto& comment : list->listofComments()) ids.insert(comment->comment_id());
        EXPECT_EQ(ids.size(), c.held);
        // No held comment has id 0, since such rows are refused.
        EXPECT_FALSE(ids.contains(0));
        EXPECT_EQ(*replies, c.pages);
        EXPECT_EQ(list->pages(), c.pages - 1);
        if (c.held > 1) {
            EXPECT_EQ(table->numberOfRowsInSection(0), static_cast<int>(c.held)) << "no load-more row";
            EXPECT_FALSE(std::dynamic_pointer_cast<LoadMoreCell>(cellAt(*list, static_cast<int>(c.held) - 1)));
        }
        // Popping the list lets the next case open a fresh list with its own page counter.
        list->navigationController()->popViewController(false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
}

TEST_F(CommentListTest, OneHeldCommentOfALargerCountLoadsNoMoreByItself) {
    // One entry with a count of 5, so the first page holds 1 comment against 5 claimed.
    useRecorder({kit::Dict{{"id", 1}, {"user_id", kAki}, {"description", "Only one"}}}, 5);
    auto list = openList(0, 1);
    ASSERT_EQ(list->CommentListTable()->numberOfRowsInSection(0), 2);
    // Shows row 1, the load-more row, then waits 2 s, twice the paging delay. No second lists
    // request may follow.
    cellAt(*list, 1);
    ASSERT_TRUE(kit::driver::wait(2));
    EXPECT_EQ(sent("/comment/lists").size(), 1u);
}

TEST_F(CommentListTest, AnEmptyListReadsItsTextOnlyAfterTheFirstReply) {
    open(kThirdIcon);
    auto list = IconCommentListViewController::create();
    list->setIconID(kThirdIcon);
    frontAs<AboutIconVIewController>()->navigationController()->pushViewController(list, false);
    // Pushed without running the driver, so the first reply has not arrived. The no-data cell has
    // no text yet, and the spinner shows.
    auto empty = std::dynamic_pointer_cast<NoDataCell>(cellAt(*list, 0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->textLabel()->text(), "");
    EXPECT_FALSE(list->loadIndicator()->isHidden());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    empty = std::dynamic_pointer_cast<NoDataCell>(cellAt(*list, 0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->textLabel()->text(), "There is no message by now.");
    EXPECT_EQ(list->CommentListTable()->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(list->loadIndicator()->isHidden());
}

TEST_F(CommentListTest, DatesReadAsMinutesHoursOrTheServicesText) {
    // The device time zone is fixed, so the test's formatted dates and the list's reading of them
    // use one zone.
    kit::Device::current().timeZone = "Asia/Tokyo";
    const auto dated = [](double age) {
        return kit::DateFormatter::format(kit::Date(kit::Date::now().timeIntervalSince1970() - age),
                                          "yyyy-MM-dd HH:mm:ss");
    };
    const struct {
        const char* name;
        std::string date;
        std::string shown;
    } cases[] = {
        {"59:59", dated(59 * 60 + 59), "59minutes ago"},
        {"60:00", dated(3600), "1hours ago"},
        {"23:59", dated(23 * 3600 + 59 * 60), "23hours ago"},
        {"24 h", dated(86400), dated(86400)},
        {"a minute ahead", dated(-60), "0minutes ago"},
        {"no date", "last Tuesday", "last Tuesday"},
    };
    kit::Array entries;
    for (const auto& c : cases)
        entries.push_back(kit::Dict{{"id", static_cast<int>(entries.size()) + 1}, {"user_id", kAki}, {"date", c.date}});
    useRecorder(entries);
    auto list = openList(0, 1);
    ASSERT_EQ(list->listofComments().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(list->listofComments()[i]->date().value_or(""), cases[i].shown);
        auto row = std::dynamic_pointer_cast<CommentRowCell>(cellAt(*list, static_cast<int>(i)));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->time_label()->text(), cases[i].shown);
    }
}

TEST_F(CommentListTest, RowsShowTheOwnAndOtherCommentsRepliesAndHeights) {
    logIn(kDemo);
    // Ages 400 down to 50 make the list's newest-first order the reverse of insertion.
    const long long mine = addListComment(kThirdIcon, kDemo, "Mine", 400);
    const long long akis = addListComment(kThirdIcon, kAki, "Plain", 300);
    // Replies to demo's and to Aki's comments, by their ids returned above.
    addListComment(kThirdIcon, kAki, "To demo", 200, mine);
    addListComment(kThirdIcon, kBen, "To Aki", 100, akis);
    addListComment(kThirdIcon, kBen, std::string(200, 'x'), 50);
    auto list = openList(0, kThirdIcon);
    ASSERT_EQ(list->listofComments().size(), 5u);
    auto table = list->CommentListTable();

    const auto background = [](kit::TableViewCell& cell) {
        auto image = std::dynamic_pointer_cast<kit::ImageView>(cell.backgroundView());
        return image && image->image() ? image->image()->name() : std::string();
    };
    // Newest first: the long text, the reply to Aki, the reply to demo, Aki's, demo's.
    const struct {
        const char* name;
        bool own;
        const char* background;
        std::string to;  // "" for a plain comment
        double textTop;
        double height;
    } cases[] = {
        // 200 characters within 180 points: their lines' height over 50 adds to the row's.
        {"a long text", false, "about_comment_back_4.png", "", 30,
         105 + kit::sizeWithFont(std::string(200, 'x'), kit::Font::systemFont(11), {180, 1000},
                                 kit::LineBreakMode::CharacterWrap).height - 50},
        {"a reply to another", false, "about_comment_back_4.png", "To:Aki", 38, 113},
        {"a reply to the user", false, "about_comment_rep_back_4.png", "To:Demo", 38, 113},
        {"another's", false, "about_comment_back_4.png", "", 30, 105},
        {"the user's own", true, "about_comment_back_4.png", "", 34, 105},
    };
    for (int row = 0; row < 5; ++row) {
        const auto& c = cases[row];
        SCOPED_TRACE(c.name);
        auto cell = std::dynamic_pointer_cast<CommentRowCell>(cellAt(*list, row));
        ASSERT_TRUE(cell);
        // Only the logged-in user's comment is a MyCommentCell.
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<MyCommentCell>(cell)), c.own);
        // Only a reply addressed to the logged-in user gets the reply background. A reply to Aki
        // keeps the plain one.
        EXPECT_EQ(background(*cell), c.background);
        EXPECT_EQ(cell->rep_name()->isHidden(), std::string(c.to).empty());
        if (!std::string(c.to).empty()) EXPECT_EQ(cell->rep_name()->title(), c.to);
        // The text starts at 30 for another's comment, 34 for the user's own and 38 for a reply,
        // leaving room for the "To:" button.
        EXPECT_EQ(cell->comment_label()->frame().y(), c.textTop);
        EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, row}).height(), c.height);
        // The user's own picture sits on the right at x 265, and others sit on the left at 5.
        EXPECT_EQ(cell->iconButtonView()->frame().x(), c.own ? 265 : 5);
        if (auto other = std::dynamic_pointer_cast<CommentPageCell>(cell)) {
            // These buttons carry the row index, not the comment id.
            EXPECT_EQ(other->res_btn()->tag(), row);
            EXPECT_EQ(other->translate_btn()->tag(), row);
            EXPECT_EQ(other->name_label()->tag(), row);
        }
    }
    auto own = std::dynamic_pointer_cast<MyCommentCell>(cellAt(*list, 4));
    // Unlike the row tags above, the trash button carries the comment's id.
    EXPECT_EQ(own->trash_btn()->tag(), mine);
    // The label's height uses Helvetica-Bold 11 in 180 by 4000. The row height above uses the
    // system font 11, character wrapped, in 180 by 1000.
    EXPECT_EQ(std::dynamic_pointer_cast<CommentRowCell>(cellAt(*list, 0))->comment_label()->frame().height(),
              kit::sizeWithFont(std::string(200, 'x'), kit::Font::named("Helvetica-Bold", 11), {180, 4000}).height);
}

// A comment of either direction, or of both, fills the text column as a Latin one of its length
// does, and shows whole.
TEST_F(CommentListTest, RightToLeftCommentsFillTheColumnAsLatinOnesDo) {
    const struct {
        const char* name;
        const char* text;
    } comments[] = {
        {"Latin", "This icon is very pretty and I like its colours a lot, thank you for it"},
        {"Arabic", "\u0647\u0630\u0647 \u0623\u064a\u0642\u0648\u0646\u0629 \u062c\u0645\u064a\u0644\u0629 "
                   "\u062c\u062f\u0627 \u0648\u0623\u062d\u0628 \u0627\u0644\u0623\u0644\u0648\u0627\u0646 "
                   "\u0641\u064a\u0647\u0627 \u0643\u062b\u064a\u0631\u0627 \u0634\u0643\u0631\u0627 "
                   "\u0644\u0643"},
        {"Hebrew", "\u05d6\u05d4 \u05d0\u05d9\u05d9\u05e7\u05d5\u05df \u05d9\u05e4\u05d4 \u05de\u05d0\u05d5\u05d3 "
                   "\u05d5\u05d0\u05e0\u05d9 \u05d0\u05d5\u05d4\u05d1 \u05d0\u05ea "
                   "\u05d4\u05e6\u05d1\u05e2\u05d9\u05dd \u05e9\u05dc\u05d5 \u05de\u05d0\u05d5\u05d3"},
        {"Hebrew with English", "\u05d6\u05d4 \u05d0\u05d9\u05d9\u05e7\u05d5\u05df \u05d9\u05e4\u05d4 "
                                "\u05de\u05d0\u05d5\u05d3 \u05e2\u05dd English words \u05d1\u05ea\u05d5\u05db\u05d5 "
                                "\u05d5\u05e2\u05d5\u05d3 \u05e7\u05e6\u05ea"},
    };
    for (std::size_t i = 0; i < std::size(comments); ++i)
        addListComment(kThirdIcon, kAki, comments[i].text, 400 - 10.0 * static_cast<double>(i));
    auto list = openList(0, kThirdIcon);
    ASSERT_EQ(list->listofComments().size(), std::size(comments));
    double latin = 0;
    for (std::size_t i = 0; i < std::size(comments); ++i) {
        SCOPED_TRACE(comments[i].name);
        // Newest first.
        auto cell = std::dynamic_pointer_cast<CommentRowCell>(cellAt(*list, static_cast<int>(std::size(comments) - 1 - i)));
        ASSERT_TRUE(cell);
        const auto label = cell->comment_label();
        EXPECT_EQ(label->text(), comments[i].text);
        EXPECT_EQ(label->shownText(), comments[i].text);
        if (i == 0) latin = label->frame().width();
        // Its widest line fills the column but for a word that goes to the next line.
        EXPECT_LE(label->frame().width(), 180);
        // Each width must come within 30 points of the Latin comment's width, so a wrapped
        // right-to-left line still fills the column.
        EXPECT_GE(label->frame().width(), latin - 30);
    }
}

TEST_F(CommentListTest, PicturesComeFromTheScreensStoreOrTheirOwnDownloadAndGuestsSeeNoOwnRow) {
    // Builds the URL a user's picture has on the local service, from that user's stored image
    // name.
    const auto picture = [&](int user) {
        return server->baseURL() + "/img/" +
               store->queryRow("SELECT image FROM users WHERE id = ?", {user})["image"].stringValue();
    };
    // Ben gets an empty image name, so his row has no picture to download.
    store->execute("UPDATE users SET image = '' WHERE id = ?", {kBen});
    addListComment(kThirdIcon, kBen, "No picture", 100);
    addListComment(kThirdIcon, kAki, "Picture", 200);
    addListComment(kThirdIcon, kDemo, "By demo, read by a guest", 300);
    auto list = openList(0, kThirdIcon);
    // Read by a guest, demo's own comment is an ordinary CommentPageCell.
    EXPECT_TRUE(std::dynamic_pointer_cast<CommentPageCell>(cellAt(*list, 2)));

    auto none = std::dynamic_pointer_cast<CommentRowCell>(cellAt(*list, 0))->iconButtonView();
    // With no image name, the placeholder image shows and no download view with that tag is added.
    EXPECT_EQ(none->iconImage()->backgroundImage(kit::ControlStateNormal)->name(), "noimage_icon.png");
    EXPECT_FALSE(none->iconImage()->viewWithTag(4983745));  // no download began

    // The first showing downloads through the row's own store and fills the screen's.
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // After the first download, the screen's own image store returns Aki's picture without asking
    // again.
    ASSERT_TRUE(list->imageStore()->getImageNoRequest(picture(kAki)));
    // Reloading rebuilds row 1, which now takes the very image object from the screen's store and
    // starts no download.
    list->CommentListTable()->reloadData();
    auto hit = std::dynamic_pointer_cast<CommentRowCell>(cellAt(*list, 1))->iconButtonView();
    EXPECT_EQ(hit->iconImage()->backgroundImage(kit::ControlStateNormal),
              list->imageStore()->getImageNoRequest(picture(kAki)));
    EXPECT_FALSE(hit->iconImage()->viewWithTag(4983745));
}

}  // namespace
}  // namespace detailtest
