/*
 * Tests the list pickers against a RecordingForm delegate that records each selection and each
 * tag-list answer. PostIconCategoryListViewController shows categories or colours depending on
 * category_check; PostIconTagListViewController shows tags. The tests cover what a chosen row
 * sends and that Back sends nothing. They cover which entries become rows, the hour-long cache
 * dated in UserDefaults, refused and failed loads, and the twenty-per-section tag headers. They
 * also cover ticking by id against the form's own list, the three-tag limit, and reloading a list
 * that was left while it loaded.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PostingScreenFixture.h"
#include "TestServer.h"
#include "core/AppSettings.h"
#include "core/ListCache.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/UserDefaults.h"
#include "posting/PostIconCategoryListViewController.h"
#include "posting/PostIconTagListViewController.h"
#include "support/RowIds.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"

namespace postingtest {
namespace {

// Records list selections and tag-list answers; single tags are ignored.
class RecordingForm : public kit::Object, public PostIconListDelegate, public PostIconTagDelegate {
public:
    void postIconListSelected(const kit::Dict& selection) override { selections.push_back(selection); }
    void postIconTagSelected(const std::shared_ptr<UVTag>&) override {}
    void postIconTagSelectedArray(const std::shared_ptr<UVTagList>& tags) override { answers.push_back(tags); }
    std::vector<kit::Dict> selections;
    std::vector<std::shared_ptr<UVTagList>> answers;
};

class Pickers : public PostingScreenTest {
protected:
    // categoryCheck 0 lists categories and 1 lists colours, as the titles checked below show.
    std::shared_ptr<PostIconCategoryListViewController> openList(int categoryCheck, int contentsCheck) {
        auto picker = PostIconCategoryListViewController::create();
        picker->setCategory_check(categoryCheck);
        picker->setContents_check(contentsCheck);
        picker->setDelegate(form);
        show(picker);
        return picker;
    }
    // The picker ticks and unticks on the list it is given, so tests read chosen after a selection
    // to see its effect.
    std::shared_ptr<PostIconTagListViewController> openTags(std::shared_ptr<UVTagList> chosen) {
        auto picker = PostIconTagListViewController::create();
        picker->setDelegate(form);
        picker->setListOfSelectedTags(std::move(chosen));
        show(picker);
        return picker;
    }
    static std::shared_ptr<UVTag> tag(int id, const char* name) {
        auto tag = std::make_shared<UVTag>();
        tag->setTag_id(id);
        tag->setName(name);
        return tag;
    }

    // A fresh recorder for each test, given to every picker as its delegate.
    std::shared_ptr<RecordingForm> form = std::make_shared<RecordingForm>();
};

TEST_F(Pickers, AChosenColourGoesToTheFormAndThePickerCloses) {
    auto picker = openList(1, 1);
    EXPECT_EQ(picker->title(), "List of colors");
    ASSERT_EQ(picker->rows().size(), 8u);
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("WP_ColorListLastUPDATE").asDate());
    EXPECT_TRUE(picker->loadIndicator()->isHidden());
    ASSERT_TRUE(kit::driver::selectRow({0, 2}));
    kit::driver::runUntilIdle();
    ASSERT_EQ(form->selections.size(), 1u);
    // The selection carries category_check, the row's id as text and its name, or an empty string
    // when the name is missing.
    EXPECT_EQ(form->selections[0], (kit::Dict{{"category_check", 1},
                                              {"id", std::to_string(picker->rows()[2]->tag_id())},
                                              {"name", picker->rows()[2]->name().value_or("")}}));
    EXPECT_NE(front(), picker);
}

// The loopback server answers each list path with the rowids entries; only two of them become
// rows, in order, for categories, colours and tags alike.
TEST_F(Pickers, AnEntryIsARowOnlyWithARecordIdAndOncePerId) {
    logIn(kDemo);  // no login toolbar over the tabs
    launch();      // against the local service, before the lists are answered by the stand-in
    loopback::TestServer standIn;
    for (const char* path : {"/category/lists", "/color/lists", "/tag/lists"})
        standIn.on("POST", path, [](const loopback::RecordedRequest&) {
            // All three paths give the same entries, so one expectRows check covers every picker.
            return loopback::Reply{200, R"({"status":1,"token_status":1,"result":{"lists":)" + rowids::entries() + "}}"};
        });
    AppSettings::shared().set("api_base_url", standIn.baseURL());
    const auto expectRows = [](const std::vector<std::shared_ptr<UVTag>>& rows) {
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]->tag_id(), rowids::kFirstId);
        EXPECT_EQ(rows[0]->name(), rowids::kFirstName);
        EXPECT_EQ(rows[1]->tag_id(), rowids::kSecondId);
    };

    for (const int categoryCheck : {0, 1}) {  // categories, colours
        SCOPED_TRACE(categoryCheck);
        form->selections.clear();
        auto picker = openList(categoryCheck, 0);
        expectRows(picker->rows());
        const auto selected = kit::driver::selectRow({0, 0});
        ASSERT_TRUE(selected) << selected.error;
        kit::driver::runUntilIdle();
        ASSERT_EQ(form->selections.size(), 1u);
        EXPECT_EQ(form->selections[0]["id"], std::to_string(rowids::kFirstId));
    }

    auto chosen = std::make_shared<UVTagList>();
    auto tags = openTags(chosen);
    expectRows(tags->rows());
    ASSERT_TRUE(kit::driver::selectRow({0, 0}));
    ASSERT_TRUE(kit::driver::selectRow({0, 1}));
    // Done sends one answer, and the shared list now holds the two ids in the order they were
    // ticked.
    ASSERT_TRUE(tags->navigationItem().rightBarButtonItem()->press());
    kit::driver::runUntilIdle();
    ASSERT_EQ(form->answers.size(), 1u);
    ASSERT_EQ(chosen->size(), 2u);
    EXPECT_EQ((*chosen)[0]->tag_id(), rowids::kFirstId);
    EXPECT_EQ((*chosen)[1]->tag_id(), rowids::kSecondId);
}

// Back closes the picker without sending any selection.
TEST_F(Pickers, TheBackButtonTellsTheFormNothing) {
    auto picker = openList(0, 2);
    EXPECT_EQ(picker->title(), "List of categories");
    EXPECT_EQ(picker->rows().size(), 4u);
    ASSERT_TRUE(kit::driver::goBack());
    kit::driver::runUntilIdle();
    EXPECT_TRUE(form->selections.empty());
    EXPECT_NE(front(), picker);
}

TEST_F(Pickers, AListWithinTheHourComesFromTheCacheAndAfterItIsAskedAgain) {
    openList(0, 0);
    ASSERT_TRUE(kit::driver::goBack());
    kit::driver::runUntilIdle();
    // With the server released, any list that has to be fetched fails.
    server.reset();  // nothing can be asked now
    // At exactly 3600 seconds old the list is still served from the cache, with no alert.
    kit::Clock::advance(3600);
    auto cached = openList(0, 0);
    EXPECT_EQ(cached->rows().size(), 4u);
    EXPECT_EQ(alertTitle(), "");
    ASSERT_TRUE(kit::driver::goBack());

    // Half a second more, and the list is stale and fetched. The fetch fails, leaving no rows and
    // a hidden spinner.
    kit::Clock::advance(0.5);
    auto stale = openList(0, 0);
    EXPECT_EQ(alertTitle(), "Connection failed.");
    EXPECT_TRUE(stale->rows().empty());
    EXPECT_TRUE(stale->loadIndicator()->isHidden());
}

TEST_F(Pickers, ARefusedListLeavesTheCacheUnwrittenAndStopsTheSpinner) {
    // Maintenance is set to end an hour from now, so the list request is refused.
    server->setMaintenance(kit::Date::now().timeIntervalSince1970() + 3600);
    auto picker = openList(0, 0);
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "The service is under maintenance.");
    // The refusal leaves the cache date at the epoch, so the list is not treated as fresh.
    EXPECT_EQ(*kit::UserDefaults::standard().objectForKey("CategoryListLastUPDATE").asDate(), kit::Date(0));
    EXPECT_TRUE(picker->loadIndicator()->isHidden());
    EXPECT_TRUE(picker->rows().empty());
}

// sectionTitle takes the section index and the section count. Section s covers tags 20s + 1 to 20s
// + 20, and the last section shows only its start; for 45 tags the headers are "Top1 ~ 20", "21 ~
// 40" and "41 ~ ". The tags field only labels failures.
TEST(TagSections, HeadTwentyTagsASection) {
    const struct {
        int tags;
        std::vector<std::string> headers;
    } cases[] = {
        {45, {"Top1 ~ 20", "21 ~ 40", "41 ~ "}},
        {40, {"Top1 ~ 20", "21 ~ "}},
        {5, {"Top1 ~ 20"}},
        {61, {"Top1 ~ 20", "21 ~ 40", "41 ~ 60", "61 ~ "}},
    };
    for (const auto& c : cases) {
        const int sections = static_cast<int>(c.headers.size());
        for (int s = 0; s < sections; ++s)
            EXPECT_EQ(PostIconTagListViewController::sectionTitle(s, sections), c.headers[static_cast<std::size_t>(s)])
                << c.tags << " tags, section " << s;
    }
}

TEST_F(Pickers, TagsTickByIdOnTheFormsOwnListAndAFourthIsRefused) {
    // The first opening only reads the full list of 45 rows for the checks below.
    auto tags = openTags(nullptr);
    const auto rows = tags->rows();
    ASSERT_EQ(rows.size(), 45u);
    ASSERT_TRUE(kit::driver::goBack());
    kit::driver::runUntilIdle();

    // The form's tags came from the item's own data: other records, other names, the same ids.
    auto chosen = std::make_shared<UVTagList>(UVTagList{tag(rows[0]->tag_id(), "x"), tag(rows[21]->tag_id(), "y")});
    auto picker = openTags(chosen);
    auto& table = *picker->tagtable();
    EXPECT_EQ(table.numberOfSections(), 3);
    // The 45 rows split into sections of 20, 20 and 5.
    EXPECT_EQ(table.numberOfRowsInSection(2), 5);
    EXPECT_EQ(picker->title(), "List of tags");
    ASSERT_TRUE(table.cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 0})->accessoryType(), kit::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 1})->accessoryType(), kit::TableViewCellAccessoryType::None);

    ASSERT_TRUE(kit::driver::selectRow({0, 3}));
    EXPECT_EQ(chosen->size(), 3u);
    // A fourth tick is refused with an alert, and the list stays at three.
    ASSERT_TRUE(kit::driver::selectRow({0, 4}));
    EXPECT_EQ(alertMessage(), "You can only choose 3 tags.");
    EXPECT_EQ(chosen->size(), 3u);
    dismissAlerts();
    // Unticking removes the entry from the shared list, and the remaining entries keep their
    // order.
    ASSERT_TRUE(kit::driver::selectRow({0, 0}));  // unticks at once, before Done
    ASSERT_EQ(chosen->size(), 2u);
    EXPECT_EQ((*chosen)[0]->tag_id(), rows[21]->tag_id());
    EXPECT_EQ((*chosen)[1]->tag_id(), rows[3]->tag_id());
    // Section 2, row 4 is row 40 + 4 = 44, and it is appended at the end.
    ASSERT_TRUE(kit::driver::selectRow({2, 4}));
    EXPECT_EQ(chosen->back()->tag_id(), rows[44]->tag_id());

    ASSERT_TRUE(picker->navigationItem().rightBarButtonItem()->press());
    kit::driver::runUntilIdle();
    ASSERT_EQ(form->answers.size(), 1u);
    // The answer is the very list the picker was given.
    EXPECT_EQ(form->answers[0], chosen);
    EXPECT_NE(front(), picker);
}

// An empty tag list is still dated and shows no sections. With the server released, opening the
// picker again asks the server instead of reusing the empty list.
TEST_F(Pickers, AnEmptyTagListIsDatedShowsNoSectionAndIsAskedAgain) {
    store->execute("DELETE FROM item_tags");
    store->execute("DELETE FROM tags");
    auto picker = openTags(nullptr);
    EXPECT_EQ(picker->tagtable()->numberOfSections(), 0);
    EXPECT_TRUE(picker->loadIndicator()->isHidden());
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("TagListLastUPDATE").asDate());
    ASSERT_TRUE(kit::driver::goBack());
    server.reset();
    openTags(nullptr);
    EXPECT_EQ(alertTitle(), "Connection failed.");
}

// Each picker is pushed, and the tab is switched before its list arrives. Back on tab 0 the list
// loads, the picker marks its data as set and the spinner is hidden.
TEST_F(Pickers, AListLeftWhileItLoadsIsAskedAgainOnReturn) {
    logIn(kDemo);  // no login toolbar over the tabs
    launch();
    const struct {
        const char* name;
        std::function<std::shared_ptr<PostListPickerViewController>()> make;
    } cases[] = {
        {"categories",
         [this] {
             auto picker = PostIconCategoryListViewController::create();
             picker->setDelegate(form);
             return picker;
         }},
        {"colours",
         [this] {
             auto picker = PostIconCategoryListViewController::create();
             picker->setCategory_check(1);
             picker->setDelegate(form);
             return picker;
         }},
        {"tags",
         [this] {
             auto picker = PostIconTagListViewController::create();
             picker->setDelegate(form);
             return picker;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto picker = c.make();
        // Pushed without waiting, so the tab switch comes before the list's reply.
        navigation()->pushViewController(picker, false);
        ASSERT_TRUE(kit::driver::selectTab(1));  // before the list has come
        EXPECT_TRUE(kit::driver::wait(1));
        // While tab 1 is in front, the picker has no rows.
        EXPECT_TRUE(picker->rows().empty());
        ASSERT_TRUE(kit::driver::selectTab(0));
        EXPECT_TRUE(kit::driver::wait(1));
        EXPECT_FALSE(picker->rows().empty());
        EXPECT_TRUE(picker->isDataset());
        EXPECT_TRUE(picker->loadIndicator()->isHidden());
        // Pops the picker so the next case starts from the same navigation stack.
        navigation()->popViewController(false);
        kit::driver::runUntilIdle();
    }
}

}  // namespace
}  // namespace postingtest
