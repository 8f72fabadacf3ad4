/*
 * Drives the add-tag page, PostIconAddTagViewController, through the UI driver against the
 * fixture's server and store. Each test shows the page over one of two delegates. One is a
 * PostStampMainViewController that the page returns to; the other is a Taker that only records
 * what it is handed. The test then types a name and presses Done through done(). It checks the
 * alert, the screen in front, the tags table's row count and what the delegate received. The last
 * test points the app at a loopback TestServer whose create and search replies the test sets round
 * by round.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "PostingScreenFixture.h"
#include "TestServer.h"
#include "core/AppSettings.h"
#include "core/UVTag.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "posting/PostIconAddTagViewController.h"
#include "posting/PostStampMainViewController.h"
#include "support/RowIds.h"
#include "ui/FirstResponder.h"
#include "ui/BarButtonItem.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"

namespace postingtest {
namespace {

using kit::driver::byAccessibilityLabel;

// A screen that takes the tag but is no post form.
struct Taker final : PostAddTagDelegate {
    // Every tag the page handed over, in order; tests clear it between rounds so that a size check
    // counts the tags from one press only.
    std::vector<std::shared_ptr<UVTag>> tags;
    // Appends without any check, so handing over the same tag twice shows up as two entries, which
    // the Done-twice test relies on.
    void postIconTagSelected(const std::shared_ptr<UVTag>& tag) override { tags.push_back(tag); }
};

// Adds helpers that show the page and read the store; the form field lets tests compare front()
// with the form after the page leaves.
class AddTagPage : public PostingScreenTest {
protected:
    // The page pushed over a stamp form, its delegate.
    std::shared_ptr<PostIconAddTagViewController> openOverForm() {
        // Kept in the fixture's field so that assertions can later check that this form is the
        // screen in front again.
        form = PostStampMainViewController::create();
        // The stamp form gets a solid 160 by 160 image before it is shown.
        form->setGetStampImage(kit::Image::filled(160, 160, 0x3B7DD8FF));
        show(form);
        auto page = PostIconAddTagViewController::create();
        // The form is made the delegate before the page is shown, so a successful Done hands the
        // tag to the form and the page pops back to it.
        page->setDelegate(form);
        show(page);
        return page;
    }
    // Presses the right bar item, which is the page's Done, and then runs the loop until idle.
    // This lets the reply, alert or pop land before any assertion.
    static void done(PostIconAddTagViewController& page) {
        // An ASSERT failing here only returns from this helper, so the calling test goes on
        // running.
        ASSERT_TRUE(page.navigationItem().rightBarButtonItem()->press());
        kit::driver::runUntilIdle();
    }
    // Counts the rows in the store's tags table; tests compare the count before and after to tell
    // whether a create reached the server.
    long long tags() { return store->queryRow("SELECT COUNT(*) AS n FROM tags")["n"].integerValue(); }

    std::shared_ptr<PostStampMainViewController> form;
};

// Typing past the limit drops the extra keystrokes. A paste that would overflow is refused as a
// whole, and a lone newline acts as return.
TEST_F(AddTagPage, TheNameKeepsToThirtyUnitsAndTheReturnKeyClosesTheKeyboard) {
    logIn(kDemo);
    auto page = openOverForm();
    EXPECT_EQ(page->title(), "New tag");
    EXPECT_TRUE(kit::driver::find(kit::driver::byText("Tag (within 30 characters)")));
    const auto& field = page->tagTextField();
    EXPECT_TRUE(field->isEditing());
    // Keystrokes are added one by one, so the 31st is dropped and 30 remain.
    ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Tag name"), std::string(31, 't')));
    EXPECT_EQ(field->text(), std::string(30, 't'));
    // The text is set to 28 characters so that the pastes below test the edge of the limit.
    field->setText(std::string(28, 't'));
    field->paste("ééé");  // 31 in all: refused whole
    EXPECT_EQ(field->text(), std::string(28, 't'));
    // The emoji counts as two units, so 28 + 2 = 30 lands exactly on the limit and is accepted.
    field->paste("😀");  // two units: 30
    EXPECT_EQ(field->text(), std::string(28, 't') + "😀");
    // A pasted newline ends editing and is not inserted, as the unchanged text below shows.
    field->paste("\n");
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(field->text(), std::string(28, 't') + "😀");
}

// With no name typed, Done shows a Confirmation alert and does not send. The row count stays the
// same and the page stays in front.
TEST_F(AddTagPage, AnEmptyNameIsRefusedAndNothingIsSent) {
    logIn(kDemo);
    auto page = openOverForm();
    const long long before = tags();
    done(*page);
    EXPECT_EQ(alertTitle(), "Confirmation");
    EXPECT_EQ(alertMessage(), "Required items need to be entered.");
    EXPECT_EQ(tags(), before);
    EXPECT_EQ(front(), page);
}

// Covers both outcomes of Done over a form: the page pops back, and the form lists exactly one tag
// with the store's id and its name on chip 0.
TEST_F(AddTagPage, ANewOrExistingNameIsHandedToTheFormWhichComesBack) {
    logIn(kDemo);
    // An existing name that another tag's name also holds: the exact one is taken.
    const kit::Dict existing = store->queryRow("SELECT id, name FROM tags ORDER BY id");
    // Adds a second row whose name contains the first row's name. A lookup that matched on part of
    // the name would then find two rows, so the page must pick the exact one.
    store->execute("INSERT INTO tags (name) VALUES (?)", {"my " + existing["name"].stringValue()});
    const struct {
        const char* name;
        std::string typed;
        bool created;
    } cases[] = {{"a new name", "harbour lights", true}, {"an existing name", existing["name"].stringValue(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read inside the loop, because the first case adds a row.
        const long long before = tags();
        auto page = openOverForm();
        ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Tag name"), c.typed));
        done(*page);
        // An empty title means no alert is showing.
        EXPECT_EQ(alertTitle(), "");
        EXPECT_EQ(front(), form);
        // A new name adds exactly one row; an existing name adds none.
        EXPECT_EQ(tags(), before + (c.created ? 1 : 0));
        const auto& chosen = *form->model().listOfSelectedTags();
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0]->name(), c.typed);
        // Looks up the id by the exact name, which confirms that the handed-over tag carries that
        // record's id and not the id of the row holding the longer name.
        const long long id = store->queryRow("SELECT id FROM tags WHERE name = ?", {c.typed})["id"].integerValue();
        EXPECT_EQ(chosen[0]->tag_id(), id);
        EXPECT_EQ(form->tagLabel(0)->text(), c.typed);
        // Pops the form so that the next case pushes a fresh form and page; runUntilIdle lets the
        // pop finish.
        ASSERT_TRUE(kit::driver::goBack());
        kit::driver::runUntilIdle();
    }
}

// The press is made without running the loop, so the reply arrives while another tab is in front.
// The form must still receive the tag once tab 0 is shown again.
TEST_F(AddTagPage, ATagMadeWhileAnotherTabIsShownReachesTheForm) {
    logIn(kDemo);
    const std::string existing = store->queryRow("SELECT name FROM tags ORDER BY id")["name"].stringValue();
    for (const std::string& typed : {std::string("harbour lights"), existing}) {  // created; refused, then found
        SCOPED_TRACE(typed);
        auto page = openOverForm();
        ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Tag name"), typed));
        // Pressed directly instead of through done(), so the loop does not run until idle before
        // the tab switch.
        ASSERT_TRUE(page->navigationItem().rightBarButtonItem()->press());
        kit::FirstResponder::endEditing(*kit::FirstResponder::current());  // the keyboard lies over the tab bar
        ASSERT_TRUE(kit::driver::selectTab(1));  // before the reply has been read
        // Gives the reply time to arrive while tab 1 is in front.
        EXPECT_TRUE(kit::driver::wait(1));
        ASSERT_TRUE(kit::driver::selectTab(0));
        kit::driver::runUntilIdle();
        // Even though the reply came while the page was off screen, the page has popped and the
        // form holds the tag.
        EXPECT_EQ(front(), form);
        const auto& chosen = *form->model().listOfSelectedTags();
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0]->name(), typed);
        ASSERT_TRUE(kit::driver::goBack());
        kit::driver::runUntilIdle();
    }
}

// With a Taker as delegate, the page hands the tag over but does not pop. Done stays enabled, so a
// second press runs again.
TEST_F(AddTagPage, WithoutAPostFormBelowThePageStaysAndDoneMaySendAgain) {
    logIn(kDemo);
    auto taker = std::make_shared<Taker>();
    auto page = PostIconAddTagViewController::create();
    page->setDelegate(taker);
    show(page);
    ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Tag name"), "night sky"));
    done(*page);
    ASSERT_EQ(taker->tags.size(), 1u);
    EXPECT_EQ(taker->tags[0]->name(), "night sky");
    EXPECT_EQ(front(), page);
    EXPECT_TRUE(page->navigationItem().rightBarButtonItem()->isEnabled());
    done(*page);  // exists now: found and handed over again
    ASSERT_EQ(taker->tags.size(), 2u);
    // The second press finds the row made by the first, so both handed-over tags carry the same
    // id.
    EXPECT_EQ(taker->tags[1]->tag_id(), taker->tags[0]->tag_id());
}

// No logIn call is made here, so the create is refused.
TEST_F(AddTagPage, ARefusalWithNoSuchTagShowsItsLinesAndStays) {
    // Not signed in: the create is refused and no tag of the name exists.
    auto taker = std::make_shared<Taker>();
    auto page = PostIconAddTagViewController::create();
    page->setDelegate(taker);
    show(page);
    const long long before = tags();
    ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Tag name"), "nowhere"));
    done(*page);
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "Please log in again.");
    EXPECT_TRUE(taker->tags.empty());
    EXPECT_EQ(front(), page);
    // The typed name is kept, so the user can press Done again.
    EXPECT_EQ(page->tagTextField()->text(), "nowhere");
    EXPECT_EQ(tags(), before);
    dismissAlerts();
    // With the fixture's server released, the second press cannot connect, and the page still
    // stays in front.
    server.reset();
    done(*page);
    EXPECT_EQ(alertTitle(), "Connection failed.");
    EXPECT_EQ(front(), page);
}

// Checks which record ids in a reply lead to a tag being handed over, first from a create result
// and then from a search after a refused create.
TEST_F(AddTagPage, OnlyATagWithARecordIdIsHandedOver) {
    logIn(kDemo);
    auto taker = std::make_shared<Taker>();
    auto page = PostIconAddTagViewController::create();
    page->setDelegate(taker);
    show(page);
    // Serves the two tag paths with replies the test controls; every other path goes unanswered.
    loopback::TestServer standIn;
    std::string created;  // the create reply's result; none: refused
    standIn.on("POST", "/tag/add", [&](const loopback::RecordedRequest&) {
        // When created is empty, the create reply has status 0 with a message. Otherwise it has
        // status 1 and the created JSON as its result.
        return loopback::Reply{200, created.empty() ? R"({"status":0,"token_status":1,"message":["Exists"]})"
                                                    : R"({"status":1,"token_status":1,"result":)" + created + "}"};
    });
    // The search always answers with the same rowids entries as its tags.
    standIn.on("POST", "/tag/search", [](const loopback::RecordedRequest&) {
        return loopback::Reply{200, R"({"status":1,"token_status":1,"result":{"tags":)" + rowids::entries() + "}}"};
    });
    // Points the app's API base URL at the loopback server for the requests that follow.
    AppSettings::shared().set("api_base_url", standIn.baseURL());

    // Created: the result's id, as each of the ids is given.
    const long long createdIds[] = {0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 7, 7, 7, 5};
    // Keeps the expected ids aligned index by index with kRowIds, so adding a row id without an
    // expected result fails to compile.
    static_assert(std::size(createdIds) == std::size(rowids::kRowIds));
    ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Tag name"), "new"));
    for (std::size_t i = 0; i < std::size(createdIds); ++i) {
        SCOPED_TRACE(rowids::kRowIds[i]);
        taker->tags.clear();
        // The row id text is pasted into the JSON as it stands, without quotes, as the value of
        // id.
        created = R"({"id":)" + std::string(rowids::kRowIds[i]) + R"(,"name":"new"})";
        done(*page);
        // A zero in the table means the page hands nothing over and shows Connection failed. A
        // nonzero value is the id the handed-over tag must carry.
        if (createdIds[i] == 0) {
            EXPECT_TRUE(taker->tags.empty());
            EXPECT_EQ(alertTitle(), "Connection failed.");
            dismissAlerts();
        } else {
            ASSERT_EQ(taker->tags.size(), 1u);
            EXPECT_EQ(taker->tags[0]->tag_id(), createdIds[i]);
            EXPECT_EQ(alertTitle(), "");
        }
    }

    // Refused, then searched: the entry of the name, when it has a record id.
    created.clear();
    const struct {
        std::string typed;
        long long found;  // 0: none
    } searches[] = {{"row 0", 0}, {"row 1", 0}, {"row 8", 0}, {"no id", 0}, {std::string(rowids::kFirstName), 7},
                    {std::string(rowids::kSecondName), 5}};
    for (const auto& c : searches) {
        SCOPED_TRACE(c.typed);
        taker->tags.clear();
        // Replaces the name for each round instead of typing, so the names do not run together.
        page->tagTextField()->setText(c.typed);
        done(*page);
        if (c.found == 0) {
            EXPECT_TRUE(taker->tags.empty());
            EXPECT_EQ(alertTitle(), "Error");
            dismissAlerts();
        } else {
            ASSERT_EQ(taker->tags.size(), 1u);
            EXPECT_EQ(taker->tags[0]->tag_id(), c.found);
            // The handed-over tag keeps the name that was typed.
            EXPECT_EQ(taker->tags[0]->name(), c.typed);
        }
    }
}

}  // namespace
}  // namespace postingtest
