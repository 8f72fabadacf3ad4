/*
 * Drives TCWBFriendViewController, the friend picker presented from the broadcast composer,
 * through its table, search bar and head pictures. Each test opens the picker for one account with
 * a mutual and an intimate list. It then reads section headers, index titles and row texts, types,
 * taps and scrolls through the driver, and checks what the composer's text becomes. Intimate
 * friends form a first section titled 常用联系人. Mutual friends follow in sections by the pinyin
 * initial of their nick, with # for the rest. Head pictures are requested from the local server
 * only for rows at rest outside a search, and a saved head file is shown without a request.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PickerFixture.h"
#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/RelayModule/TCWBFriendViewController.h"
#include "TCWeiBoSDK/RelayModule/UITableViewFriendCell.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "foundation/FileIO.h"
#include "ui/FirstResponder.h"
#include "ui/Control.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {

using tcweibotest::Rows;
using Titles = std::vector<std::string>;

// Account whose head folder receives the downloaded head files that the last two tests look for.
constexpr const char* kAccount = "tavelin_demo";

// The head key is left out entirely when no URL is given, so rows without a picture can be tested
// apart from rows with a refused one.
kit::Dict friendItem(const std::string& name, const std::string& nick, const std::string& head = {}) {
    kit::Dict item{{"name", name}, {"nick", nick}};
    if (!head.empty()) item.set("head", head);
    return item;
}

// The example lists: mutual 张三, 李四, Alice, 3D and intimate 王五.
const kit::Array kMutual{friendItem("zhangsan", "张三"), friendItem("lisi", "李四"), friendItem("alice", "Alice"),
                         friendItem("d3", "3D")};
// Together the two lists make five rows, a count the cancel test relies on once its search is
// cleared.
const kit::Array kIntimate{friendItem("wangwu", "王五")};

class FriendPicker : public tcweibotest::PickerTest {
protected:
    // Both setters must accept these values before the picker is presented, since present() shows
    // the table they fill.
    std::shared_ptr<TCWBFriendViewController> open(const kit::Array& mutual, const kit::Array& intimate) {
        auto made = TCWBFriendViewController::create();
        EXPECT_TRUE(made->setUserName(kAccount));
        EXPECT_TRUE(made->setFriend(mutual, intimate));
        present(made);
        return made;
    }
    // Header titles as the picker's own data-source method answers them, one per section of the
    // table.
    static Titles headerTitles(TCWBFriendViewController& picker) {
        Titles titles;
        for (int section = 0; section < picker.tableView()->numberOfSections(); ++section)
            titles.push_back(picker.tableViewTitleForHeaderInSection(*picker.tableView(), section));
        return titles;
    }
    kit::driver::Element searchField(TCWBFriendViewController& picker) const {
        return kit::driver::Element(picker.searchBar()->searchField());
    }
    // The head-picture requests the stand-in received, by path, sorted.
    std::vector<std::string> headRequests() const {
        // Sorting makes the comparison independent of the order in which downloads were started.
        std::vector<std::string> paths;
        for (const auto& request : weibo->server.requests())
            if (request.path.starts_with("/mbloghead/")) paths.push_back(request.path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    static std::shared_ptr<UITableViewFriendCell> friendCell(TCWBFriendViewController& picker, kit::IndexPath row) {
        return std::dynamic_pointer_cast<UITableViewFriendCell>(picker.tableView()->cellForRowAtIndexPath(row));
    }
    std::string headURL(const std::string& id) const { return weibo->server.baseURL() + "/mbloghead/" + id; }
    // The 100-pixel size of the head `id` answered with a 100 × 100 PNG; other heads are not found.
    void serveHead(const std::string& id) {
        // Only the /100 size of this one id is routed, so any other head or size is not found and
        // its cell keeps the placeholder.
        weibo->server.on("GET", "/mbloghead/" + id + "/100", [](const loopback::RecordedRequest&) {
            const kit::Data png = kit::Image::filled(100, 100, 0x808080FF)->pngData();
            return loopback::Reply{200, std::string(png.begin(), png.end()), "image/png"};
        });
    }
};

// One case of the sections test: the lists given, the header titles, the index titles and the
// first text of every row, section by section.
struct SectionCase {
    const char* name;
    kit::Array mutual;
    kit::Array intimate;
    Titles headers;
    Titles index;
    Rows rows;
};

// The nick 3D starts with a digit, so it lands under #, which comes before the letters. The
// intimate section's index entry is the first character of its title.
TEST_F(FriendPicker, SectionsByPinyinInitialAfterTheIntimateFriends) {
    const std::vector<SectionCase> cases = {
        {"example", kMutual, kIntimate, {"常用联系人", "#", "A", "L", "Z"}, {"常", "#", "A", "L", "Z"},
         {{"王五"}, {"3D"}, {"Alice"}, {"李四"}, {"张三"}}},
        {"no intimate friends", kMutual, {}, {"#", "A", "L", "Z"}, {"#", "A", "L", "Z"},
         {{"3D"}, {"Alice"}, {"李四"}, {"张三"}}},
        {"no mutual friends", {}, kIntimate, {"常用联系人"}, {"常"}, {{"王五"}}},
        {"list order within a letter; an empty nick under #; no dictionary skipped",
         {friendItem("lisi", "李四"), friendItem("blank", ""), kit::Value(42), friendItem("liubei", "刘备"),
          friendItem("lucy", "lucy")},
         {}, {"#", "L"}, {"#", "L"}, {{""}, {"李四", "刘备", "lucy"}}},
    };
    // Back closes the picker after each case, so the next case presents a new one over the same
    // composer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picker = open(c.mutual, c.intimate);
        EXPECT_EQ(headerTitles(*picker), c.headers);
        EXPECT_EQ(picker->tableView()->sectionIndexTitles(), c.index);
        EXPECT_EQ(rowTexts(*picker->tableView()), c.rows);
        ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(TCWBFriendViewController::kBackTag)));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(pickerShown());
    }
    EXPECT_EQ(composed(), "abc");  // Back inserts nothing
}

// A rejected call must change nothing. The first setFriend stores both lists, and the two calls
// with a missing list are refused. The table still shows the intimate section and the four letter
// sections, five in all.
TEST_F(FriendPicker, AMissingListLeavesTheListsAsTheyWere) {
    const auto picker = TCWBFriendViewController::create();
    EXPECT_FALSE(picker->setUserName(""));
    EXPECT_TRUE(picker->setFriend(kMutual, kIntimate));
    EXPECT_FALSE(picker->setFriend(std::nullopt, kIntimate));
    EXPECT_FALSE(picker->setFriend(kMutual, std::nullopt));
    present(picker);
    EXPECT_EQ(picker->tableView()->numberOfSections(), 5);
}

// typed is a C string so an empty text can be told by *c.typed; row is the index path selected
// after typing.
struct ChoiceCase {
    const char* name;
    const char* typed;  // "" for none
    kit::IndexPath row;
    const char* inserted;
};

// With text typed, row 0 of section 0 inserts the text itself and the later rows the friend's
// account name. Either is written as @, the text and a space. Without text, section 4 of the
// example is Z, so its row 0 is zhangsan.
TEST_F(FriendPicker, ChoosingARowMentionsTheAccountNameOrTheTypedText) {
    const std::vector<ChoiceCase> cases = {
        {"the typed text", "zs", {0, 0}, "@zs "},
        {"a search result", "zs", {0, 1}, "@zhangsan "},
        {"a letter section's friend", "", {4, 0}, "@zhangsan "},
        {"an intimate friend", "", {0, 0}, "@wangwu "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        composer->textView()->setText("abc");
        const auto picker = open(kMutual, kIntimate);
        // *c.typed is false only for the empty string.
        if (*c.typed) {
            ASSERT_TRUE(kit::driver::type(searchField(*picker), c.typed));
        } else if (auto editing = kit::FirstResponder::current()) {
            kit::FirstResponder::endEditing(*editing);  // a person closes the keyboard to reach the lower rows
        }
        ASSERT_TRUE(kit::driver::selectRow(kit::driver::Element(picker->tableView()), c.row));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(pickerShown());
        EXPECT_EQ(composed(), std::string("abc") + c.inserted);
    }
}

// Both lists are searched, and zhangsan, in both, is listed once. The typed text itself is the
// first row of the single section, and the results have no index and no header.
TEST_F(FriendPicker, SearchMatchesTheInitialsOfEveryCharacterOnceAFriend) {
    const kit::Array mutual{friendItem("zhangsan", "张三"), friendItem("lisi", "李四"), friendItem("zhaoliu", "赵六"),
                            friendItem("blank", ""), friendItem("sanzhang", "三张")};
    const kit::Array intimate{friendItem("zhangsan", "张三"), friendItem("zhouqi", "周七")};
    const auto picker = open(mutual, intimate);
    // Initials are matched as a run inside the nick's initials, regardless of case. z from 张 is
    // found in zs, zl, sz and zq, while sz matches only 三张, and the empty nick matches nothing.
    const std::vector<std::pair<std::string, Rows>> cases = {
        {"zs", {{"zs", "张三"}}},
        {"张", {{"张", "张三", "赵六", "三张", "周七"}}},
        {"sz", {{"sz", "三张"}}},
        {"ZS", {{"ZS", "张三"}}},
        {"x", {{"x"}}},
    };
    for (const auto& [typed, rows] : cases) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(kit::driver::type(searchField(*picker), typed));
        EXPECT_EQ(rowTexts(*picker->tableView()), rows);
        EXPECT_TRUE(picker->tableView()->sectionIndexTitles().empty());
        EXPECT_EQ(picker->tableViewTitleForHeaderInSection(*picker->tableView(), 0), "");
        // Empties the field so each case types into a blank search.
        picker->searchBar()->setText("");
    }
}

// The dimming layer shows while the field is being edited with no text, hides once text is typed,
// and comes back when the text is deleted.
TEST_F(FriendPicker, TheSearchFieldDimsTheListUntilTextIsTypedAndCancelShowsItAgain) {
    const auto picker = open(kMutual, kIntimate);
    const auto& dimming = picker->dimmingLayer();
    const auto& bar = picker->searchBar();
    EXPECT_TRUE(dimming->isHidden());
    ASSERT_TRUE(kit::driver::tap(searchField(*picker)));
    EXPECT_FALSE(dimming->isHidden());
    EXPECT_TRUE(bar->showsCancelButton());
    EXPECT_EQ(kit::driver::Element(bar->cancelButton()).texts(), Titles{"取消"});

    ASSERT_TRUE(kit::driver::type("zs"));
    EXPECT_TRUE(dimming->isHidden());
    ASSERT_TRUE(kit::driver::deleteBackward(2));
    EXPECT_FALSE(dimming->isHidden());
    // With the text gone, the full list of five sections is back.
    EXPECT_EQ(picker->tableView()->numberOfSections(), 5);

    // The search key and a tap on the dimming layer put the keyboard away; text and results stay.
    ASSERT_TRUE(kit::driver::type("zs"));
    ASSERT_TRUE(kit::driver::pressReturn());
    EXPECT_FALSE(bar->isFirstResponder());
    EXPECT_TRUE(dimming->isHidden());
    EXPECT_EQ(rowTexts(*picker->tableView()), (Rows{{"zs", "张三"}}));
    ASSERT_TRUE(kit::driver::tap(searchField(*picker)));
    EXPECT_FALSE(dimming->isHidden());
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(dimming)));
    EXPECT_FALSE(bar->isFirstResponder());
    EXPECT_FALSE(bar->showsCancelButton());
    EXPECT_TRUE(dimming->isHidden());
    EXPECT_EQ(bar->text(), "zs");
    EXPECT_EQ(rowTexts(*picker->tableView()), (Rows{{"zs", "张三"}}));

    // Scrolling the results puts the keyboard away and leaves Cancel usable; the dimming layer,
    // while it shows, takes a finger's drag as it takes a tap.
    ASSERT_TRUE(kit::driver::tap(searchField(*picker)));
    // Just after the field is tapped the dimming layer shows, so the drag goes to it instead of
    // the table and the scroll is reported as not done.
    EXPECT_FALSE(kit::driver::scroll(kit::driver::Element(picker->tableView()), {0, 30}));
    // Deleting a character hides the layer again, so the next drag reaches the table.
    ASSERT_TRUE(kit::driver::deleteBackward(1));
    EXPECT_TRUE(dimming->isHidden());
    ASSERT_TRUE(kit::driver::scroll(kit::driver::Element(picker->tableView()), {0, 30}));
    EXPECT_FALSE(bar->isFirstResponder());
    EXPECT_TRUE(bar->cancelButton()->isEnabled());
    // Cancel clears the text, hides the button and the layer and brings back all five rows, while
    // the picker stays presented.
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(bar->cancelButton())));
    EXPECT_EQ(bar->text(), "");
    EXPECT_FALSE(bar->showsCancelButton());
    EXPECT_TRUE(dimming->isHidden());
    EXPECT_EQ(rowTexts(*picker->tableView()).size(), 5u);
    EXPECT_TRUE(pickerShown());
}

// Twelve Amy rows fill more than a screen, so only the first rows are at rest. The Z rows cover a
// head that is served, one with no URL and one whose URL ends in .., which gives no head path.
TEST_F(FriendPicker, HeadsAreDownloadedForTheRowsAtRestAndNotWhileSearching) {
    kit::Array mutual;
    for (int i = 1; i <= 12; ++i) {
        const std::string id = "amy" + std::to_string(i);
        mutual.push_back(friendItem(id, "Amy" + std::to_string(i), headURL(id)));
    }
    mutual.push_back(friendItem("zhangsan", "张三", headURL("zhangsan")));
    serveHead("zhangsan");
    mutual.push_back(friendItem("nohead", "Zoe"));
    mutual.push_back(friendItem("refused", "Zed", weibo->server.baseURL() + "/mbloghead/.."));
    const auto picker = open(mutual, {});
    const auto shown = picker->tableView()->indexPathsForVisibleRows();
    ASSERT_TRUE(settle());
    // These bounds make sure some rows are shown and some are not, so requests for rows at rest
    // can be told apart from the others.
    ASSERT_GE(shown.size(), 4u);
    ASSERT_LT(shown.size(), 12u);
    std::vector<std::string> expected;
    // All Amy rows sit in section 0 (A) in list order, so row r is amy(r+1). Each request names
    // the 100 size.
    for (const auto& row : shown) expected.push_back("/mbloghead/amy" + std::to_string(row.row + 1) + "/100");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(headRequests(), expected);

    // Searching shows 张三 without downloading; back at rest, an unseen row asks nothing either.
    ASSERT_TRUE(kit::driver::type(searchField(*picker), "zs"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rowTexts(*picker->tableView()), (Rows{{"zs", "张三"}}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(headRequests(), expected);
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(picker->searchBar()->cancelButton())));
    ASSERT_TRUE(settle());
    EXPECT_EQ(headRequests().size(), expected.size() * 2);  // the failed heads of the shown rows, again

    // Scrolled to the end, the rows at rest are asked for; the picture that came is shown and kept.
    ASSERT_TRUE(kit::driver::scroll(kit::driver::Element(picker->tableView()), {0, 2000}));
    ASSERT_TRUE(settle());
    const auto requests = headRequests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "/mbloghead/zhangsan/100"), 1);
    const auto head = FileStreame::getHeadPath(kAccount, headURL("zhangsan"));
    ASSERT_TRUE(head);
    EXPECT_EQ(kit::files::kindOf(*head), kit::files::Kind::File);
    // Section 1 is Z, where list order puts zhangsan at row 0, the entry without a URL at 1 and
    // the refused one at 2.
    const auto cell = friendCell(*picker, {1, 0});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->imageviewHead()->image());
    EXPECT_EQ(cell->imageviewHead()->image()->width(), 100);
    for (const kit::IndexPath row : {kit::IndexPath{1, 1}, kit::IndexPath{1, 2}}) {  // no head, a refused one
        const auto placeholder = friendCell(*picker, row);
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(placeholder->imageviewHead()->image()->name(), "friendPortrait.png");
    }
    // No request path carries .., so the refused URL was never sent.
    for (const auto& path : requests) EXPECT_EQ(path.find(".."), std::string::npos) << path;
}

// A head saved before the picker opens is read from its file. Its width of 40, not the served 100,
// and the empty request list show that no download took place.
TEST_F(FriendPicker, AHeadFileIsShownWithoutADownload) {
    const auto head = FileStreame::getHeadPath(kAccount, headURL("bob"));
    ASSERT_TRUE(head);
    ASSERT_TRUE(FileStreame::saveHeadToFile(kit::Image::filled(40, 30, 0x336699FF), *head));
    const auto picker = open({friendItem("bob", "Bob", headURL("bob"))}, {});
    const auto cell = friendCell(*picker, {0, 0});
    ASSERT_TRUE(cell && cell->imageviewHead()->image());
    EXPECT_EQ(cell->imageviewHead()->image()->width(), 40);
    EXPECT_TRUE(headRequests().empty());
}

}  // namespace
