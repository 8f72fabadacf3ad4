/*
 * Drives the icon form, PostIconMainViewController, through its controls and checks what the store
 * holds afterwards. openNew shows the form for a new post (flag 1, with an image); openEdit shows
 * it for an edit (flag 0, with a UVIcon that ownIcon builds from a store row). Tests go through
 * the category and tag pickers the form pushes, press Post or Edit with tapControl, and read the
 * item back with storedIcon. Other tests cover field limits, positions that follow the number of
 * tags, one request at a time, failures, and the public-or-private gate. That gate's outcome
 * depends on the user's stored status, the service's answer and a rules web view.
 */
#include <gtest/gtest.h>

#include "PostingScreenFixture.h"
#include "core/ListCache.h"
#include "core/UVIcon.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "posting/PostIconCategoryListViewController.h"
#include "posting/PostIconMainViewController.h"
#include "posting/PostIconTagListViewController.h"
#include "support/PixelRange.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/FirstResponder.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/WebView.h"
#include "ui/ViewDrawing.h"
#include "ui/Window.h"

namespace postingtest {
namespace {

using kit::driver::byAccessibilityLabel;
using kit::driver::byText;

class IconForm : public PostingScreenTest {
protected:
    // Flag 1 marks a new post, which gives the form the "Post Icon" title and a Post button. The
    // form is given a solid 144 by 144 image.
    std::shared_ptr<PostIconMainViewController> openNew() {
        auto form = PostIconMainViewController::create();
        form->setGetIconImage(kit::Image::filled(144, 144, 0x3B7DD8FF));
        form->setCheck_New_Post(1);
        show(form);
        return form;
    }
    // Flag 0 marks an edit; no image is set, and the form fills its fields from the icon.
    std::shared_ptr<PostIconMainViewController> openEdit(std::shared_ptr<UVIcon> icon) {
        auto form = PostIconMainViewController::create();
        form->setCheck_New_Post(0);
        form->setIcon(std::move(icon));
        show(form);
        return form;
    }
    // One of the user's icons as its detail screen hands it over.
    std::shared_ptr<UVIcon> ownIcon(int userID) {
        // Picks the user's icon with the lowest id.
        const kit::Dict row =
            store->queryRow("SELECT id, name FROM items WHERE kind = 'icon' AND user_id = ? ORDER BY id", {userID});
        auto icon = std::make_shared<UVIcon>();
        icon->setIcon_id(row["id"].intValue());
        icon->setName(row["name"].stringValue());
        // The fixed description, category 2 named "Mail" and not-open state let the edit tests
        // check the prefilled fields, and check that an untouched description is kept.
        icon->setIcon_description("Old words");
        icon->setCategory_id(2);
        icon->setCategory_name("Mail");
        icon->setIs_open(0);
        return icon;
    }
    // As a person does: the keyboard closed with its bar's button, the form scrolled to the control.
    static void tapControl(const std::shared_ptr<kit::View>& control) {
        // Ends editing first so the keyboard does not cover the control; bringWithinReach then
        // scrolls the form until the control can be reached.
        if (auto editing = kit::FirstResponder::current()) kit::FirstResponder::endEditing(*editing);
        ASSERT_TRUE(kit::driver::bringWithinReach(kit::driver::Element(control)));
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(control))) << "not tappable";
        // Lets pushes, requests and alerts started by the tap settle before the test reads them.
        kit::driver::runUntilIdle();
    }
    kit::Dict storedIcon(long long id) {
        // Joins the details table for the description. The subquery orders the tag ids before
        // group_concat joins them with commas, so tags reads like "1,2,3,4", or NULL when the item
        // has none.
        return store->queryRow(
            "SELECT i.name, i.category_id, i.color_id, i.is_gross, i.is_open, d.description,"
            " (SELECT group_concat(tag_id) FROM (SELECT tag_id FROM item_tags WHERE item_id = i.id ORDER BY tag_id))"
            " AS tags FROM items i LEFT JOIN item_details d ON d.item_id = i.id WHERE i.id = ?",
            {id});
    }
    long long newestIcon() {
        // The highest icon id; a new post must raise it above the value read before.
        return store->queryRow("SELECT MAX(id) AS id FROM items WHERE kind = 'icon'")["id"].integerValue();
    }
};

TEST_F(IconForm, ANewIconWithItsChoicesIsPostedAndStored) {
    logIn(kDemo);
    const long long before = newestIcon();
    auto form = openNew();
    EXPECT_EQ(form->title(), "Post Icon");
    EXPECT_EQ(form->postButton()->title(), "Post");
    // A new form starts private.
    EXPECT_EQ(form->model().is_open, "0");
    ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Title"), "Blue Phone"));
    ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Explanation"), "For calls"));

    // The category picker is reached through its placeholder text; row {0, 1} is the second entry.
    tapControl(kit::driver::find(byText("Select a category")).view);
    ASSERT_TRUE(std::dynamic_pointer_cast<PostIconCategoryListViewController>(front()));
    ASSERT_TRUE(kit::driver::selectRow({0, 1}));
    kit::driver::runUntilIdle();
    ASSERT_EQ(front(), form);
    EXPECT_FALSE(form->categoryChip()->isHidden());
    EXPECT_EQ(form->categoryChip()->frame().width(), 120);  // "Mail" in English

    tapControl(form->plusButton());
    auto tags = std::dynamic_pointer_cast<PostIconTagListViewController>(front());
    ASSERT_TRUE(tags);
    ASSERT_TRUE(kit::driver::selectRow({0, 0}));
    ASSERT_TRUE(kit::driver::selectRow({0, 1}));
    // Reads the two ticked rows' ids before the picker closes, for the stored comparison below.
    const int first = tags->rows()[0]->tag_id(), second = tags->rows()[1]->tag_id();
    ASSERT_TRUE(tags->navigationItem().rightBarButtonItem()->press());
    kit::driver::runUntilIdle();
    ASSERT_EQ(front(), form);
    // Two tags fill chips 0 and 1 and leave chip 2 hidden.
    EXPECT_FALSE(form->tagChip(1)->isHidden());
    EXPECT_TRUE(form->tagChip(2)->isHidden());
    // 443 is the colour row's position for two tags, the same value as in the layout table below.
    EXPECT_EQ(form->colorView()->frame().y(), 443);

    // Scrolls 300 points so the Post button can be reached.
    kit::driver::scroll(300);
    tapControl(form->postButton());
    EXPECT_EQ(alertTitle(), "Posting is completed.");
    EXPECT_EQ(alertMessage(), "Please check your icons at Mypage.");
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("isNeedMypageReload"));
    // After success the form is no longer the front screen.
    EXPECT_NE(front(), form);
    const long long posted = newestIcon();
    ASSERT_GT(posted, before);
    const kit::Dict stored = storedIcon(posted);
    EXPECT_EQ(stored["name"].stringValue(), "Blue Phone");
    EXPECT_EQ(stored["description"].stringValue(), "For calls");
    EXPECT_EQ(stored["category_id"].integerValue(), 2);
    // No colour was picked, so color_id stays NULL.
    EXPECT_TRUE(stored["color_id"].isNull());
    // storedIcon returns the ids in ascending order, so the expected string puts the smaller id
    // first.
    EXPECT_EQ(stored["tags"].stringValue(),
              std::to_string(std::min(first, second)) + "," + std::to_string(std::max(first, second)));
}

// A category entry without a record id names nothing to send: it is no row of the picker, whose
// one row is the entry with an id.
TEST_F(IconForm, OnlyACategoryWithARecordIdIsARowToChoose) {
    logIn(kDemo);
    // The cache source for the category list at index 0; seeding it stops the picker from showing
    // the server's categories.
    const auto source = ListCache::source(ListType::Category, 0);
    ASSERT_TRUE(source);
    // One entry has text as its id, one has 0 and one has 4; only the last should become a row.
    ASSERT_TRUE(ListCache::store(*source, kit::Array{kit::Dict{{"id", "x"}, {"name", "Odd"}},
                                                     kit::Dict{{"id", 0}, {"name", "Zero"}},
                                                     kit::Dict{{"id", 4}, {"name", "Four"}}}));
    auto form = openNew();
    tapControl(kit::driver::find(byText("Select a category")).view);
    ASSERT_TRUE(std::dynamic_pointer_cast<PostIconCategoryListViewController>(front()));
    EXPECT_FALSE(kit::driver::find(byText("Odd")).view);
    EXPECT_FALSE(kit::driver::find(byText("Zero")).view);
    // With a single row there is no row {0, 1} to select.
    EXPECT_FALSE(kit::driver::selectRow({0, 1}));
    ASSERT_TRUE(kit::driver::selectRow({0, 0}));
    kit::driver::runUntilIdle();
    ASSERT_EQ(front(), form);
    EXPECT_FALSE(form->categoryChip()->isHidden());
    // The chosen id reaches the model as the text "4".
    EXPECT_EQ(form->model().selectedCategory_Color["category"], kit::Value("4"));
}

// The title stops at 20 characters and the explanation at 100. A paste that would overflow is
// refused as a whole.
TEST_F(IconForm, TheNameAndExplanationKeepTheirLimits) {
    logIn(kDemo);
    auto form = openNew();
    ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Title"), std::string(25, 'n')));
    EXPECT_EQ(form->nameField()->text(), std::string(20, 'n'));
    // Typed key by key, the newline ends editing, so "cd" is never entered.
    ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Explanation"), "ab\ncd"));
    EXPECT_EQ(form->detailsField()->text(), "ab");
    EXPECT_FALSE(form->detailsField()->isEditing());
    form->detailsField()->paste(std::string(99, 'x'));  // 101 characters in all: refused whole
    EXPECT_EQ(form->detailsField()->text(), "ab");
    // Here the newline arrives inside a longer paste and is inserted: 2 + 97 + 1 = 100 characters,
    // exactly the limit.
    form->detailsField()->paste(std::string(97, 'x') + "\n");
    EXPECT_EQ(form->detailsField()->text().size(), 100u);
}

// Posting with no title shows an alert, re-enables the button and adds no icon.
TEST_F(IconForm, AnEmptyNameIsRefusedAndNothingIsSent) {
    logIn(kDemo);
    const long long before = newestIcon();
    auto form = openNew();
    kit::driver::scroll(300);
    tapControl(form->postButton());
    EXPECT_EQ(alertMessage(), "Please enter Title.");
    EXPECT_TRUE(form->postButton()->isEnabled());
    EXPECT_EQ(newestIcon(), before);
}

// Each case gives the tag count, the tag area's height, the colour row's y and the settings view's
// y. The colour row sits 363 below the area's height, for example 80 + 363 = 443. The settings
// view sits 55 below the colour row, for example 443 + 55 = 498. Cases going back to 1 and then 3
// check that the layout shrinks as well as grows.
TEST_F(IconForm, TheColourRowAndSettingsFollowTheTagArea) {
    logIn(kDemo);
    auto form = openNew();
    const struct {
        std::size_t tags;
        double area, colorRow, settings;
    } cases[] = {{0, 44, 407, 462}, {1, 42, 405, 460}, {2, 80, 443, 498}, {3, 122, 485, 540}, {1, 42, 405, 460}, {3, 122, 485, 540}};
    for (const auto& c : cases) {
        auto list = std::make_shared<UVTagList>();
        for (std::size_t i = 0; i < c.tags; ++i) {
            auto tag = std::make_shared<UVTag>();
            tag->setTag_id(static_cast<int>(i + 1));
            tag->setName("tag");
            list->push_back(tag);
        }
        // Each call replaces the whole tag list, so every case starts from its own count.
        form->postIconTagSelectedArray(list);
        SCOPED_TRACE(std::to_string(c.tags) + " tags");
        EXPECT_EQ(form->tagView()->frame().height(), c.area);
        EXPECT_EQ(form->colorView()->frame().y(), c.colorRow);
        EXPECT_EQ(form->settingView()->frame().y(), c.settings);
        // The plus button hides only when three tags are chosen.
        EXPECT_EQ(form->plusButton()->isHidden(), c.tags == 3);
    }
    auto fourth = std::make_shared<UVTag>();
    fourth->setTag_id(99);
    // A single tag added when three are already chosen is refused with an alert, and the list
    // stays at three.
    form->postIconTagSelected(fourth);
    EXPECT_EQ(alertMessage(), "You can only choose 3 tags.");
    EXPECT_EQ(form->model().listOfSelectedTags()->size(), 3u);
}

// Leaving the tag picker by Back, without pressing Done, still shows the ticked row as chip 0 with
// a name.
TEST_F(IconForm, LeavingTheTagPickerByBackRedrawsTheChips) {
    logIn(kDemo);
    auto form = openNew();
    tapControl(form->plusButton());
    ASSERT_TRUE(kit::driver::selectRow({0, 0}));
    ASSERT_TRUE(kit::driver::goBack());
    kit::driver::runUntilIdle();
    ASSERT_EQ(front(), form);
    EXPECT_FALSE(form->tagChip(0)->isHidden());
    EXPECT_FALSE(form->tagLabel(0)->text().empty());
}

// An edit shows four tags, one more than picking allows, and the modify stores all four. The ids
// are given as a mix of numbers and the text "2".
TEST_F(IconForm, AnEditKeepsEveryTagAndSendsTheModify) {
    logIn(kDemo);
    auto icon = ownIcon(kDemo);
    icon->setIs_open(1);
    // With is_open 1 and open status 3, the form shows the not-open notice.
    icon->setOpen_status(3);
    icon->setTags(std::make_shared<std::vector<kit::Value>>(std::vector<kit::Value>{
        kit::Dict{{"id", 1}, {"name", "cute"}}, kit::Dict{{"id", "2"}, {"name", "cool"}},
        kit::Dict{{"id", 3}, {"name", "simple"}}, kit::Dict{{"id", 4}, {"name", "pastel"}}}));
    auto form = openEdit(icon);
    EXPECT_EQ(form->title(), "Edit the icon");
    EXPECT_EQ(form->postButton()->title(), "Edit");
    EXPECT_EQ(form->nameField()->text(), icon->name());
    EXPECT_EQ(form->detailsField()->text(), "Old words");
    EXPECT_FALSE(form->notOpenView()->isHidden());
    EXPECT_EQ(form->notOpenLabel()->text(), "※Can not disclose icons that are once failed in public evaluation.");
    EXPECT_EQ(form->model().is_open, "1");
    EXPECT_FALSE(form->tagChip(2)->isHidden());
    // With at least three tags, the plus button is hidden.
    EXPECT_TRUE(form->plusButton()->isHidden());

    ASSERT_TRUE(kit::driver::clear(kit::driver::find(byAccessibilityLabel("Title"))));
    ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Title"), "Renamed"));
    // Removing the category makes the stored category_id NULL.
    tapControl(kit::driver::find(byAccessibilityLabel("Remove the category")).view);
    kit::driver::scroll(300);
    tapControl(form->postButton());
    EXPECT_EQ(alertTitle(), "Confirmation");
    EXPECT_EQ(alertMessage(), "Transaction has completed.");
    const kit::Dict stored = storedIcon(icon->icon_id());
    EXPECT_EQ(stored["name"].stringValue(), "Renamed");
    // The untouched description from ownIcon is sent back unchanged.
    EXPECT_EQ(stored["description"].stringValue(), "Old words");
    EXPECT_TRUE(stored["category_id"].isNull());
    EXPECT_EQ(stored["tags"].stringValue(), "1,2,3,4");
    EXPECT_EQ(stored["is_open"].integerValue(), 1);
}

TEST_F(IconForm, ARefusedEditKeepsTheFormAsItWas) {
    logIn(kDemo);
    // The server refuses the edit. The form stays in front with its button enabled and its
    // category still "2".
    auto form = openEdit(ownIcon(2));  // someone else's
    kit::driver::scroll(300);
    tapControl(form->postButton());
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "This icon cannot be edited.");
    EXPECT_EQ(front(), form);
    EXPECT_TRUE(form->postButton()->isEnabled());
    EXPECT_EQ(form->model().selectedCategory_Color["category"], kit::Value("2"));
}

// Two touch events and one direct call arrive without the loop running between them, so the first
// request is still pending when the others come; only one icon is added.
TEST_F(IconForm, OnePostIsInFlightAtATime) {
    logIn(kDemo);
    const auto icons = [&] {
        return store->queryRow("SELECT COUNT(*) AS n FROM items WHERE kind = 'icon'")["n"].integerValue();
    };
    const long long before = icons();
    auto form = openNew();
    form->nameField()->setText("Twice");
    form->postButton()->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
    form->postButton()->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
    form->pushPostNewIconButton(*form->postButton());
    kit::driver::runUntilIdle();
    EXPECT_EQ(icons(), before + 1);
}

TEST_F(IconForm, AFailedPostKeepsEveryValue) {
    logIn(kDemo);
    auto form = openNew();
    form->nameField()->setText("Offline");
    // With the fixture's server released, the post cannot connect. The form stays with its button
    // enabled and its title text kept.
    server.reset();
    kit::driver::scroll(300);
    tapControl(form->postButton());
    EXPECT_EQ(alertTitle(), "Connection failed.");
    EXPECT_EQ(front(), form);
    EXPECT_TRUE(form->postButton()->isEnabled());
    EXPECT_EQ(form->nameField()->text(), "Offline");
}

// The review gate: the stored status decides whether the service is asked; its answer decides.
TEST_F(IconForm, AStandardUserReadsTheRulesAndMayCancelThem) {
    // For this user, tapping Public shows the review alert, sets is_open to "1" and opens the
    // rules panel. Its web view posts locale=en to the service.
    logIn(kDemo);
    auto form = openNew();
    kit::driver::scroll(300);
    tapControl(kit::driver::find(byText("Public")).view);
    EXPECT_EQ(alertTitle(), "Confirmation");
    EXPECT_TRUE(alertMessage().starts_with("To be made public, this item must pass a review"));
    EXPECT_EQ(form->model().is_open, "1");
    ASSERT_FALSE(form->publicPostRuleView()->isHidden());
    const auto& web = form->ruleWebView();
    EXPECT_EQ(web->request().url.absoluteString(), "https://www.tavelin.app/illustration_rule/alert");
    EXPECT_EQ(web->request().method, "POST");
    EXPECT_EQ(kit::stringFromData(web->request().body), "locale=en");
    dismissAlerts();
    // Commands count only while the page is the service's own; a page that fails takes the spinner down.
    ASSERT_TRUE(web->redirect(*kit::URL::parse("https://elsewhere.example/rules")));
    // Once the page has moved to another host, the cancel link is not acted on, and is_open and
    // the panel stay as they were.
    EXPECT_FALSE(web->clickLink(*kit::URL::parse("tavelin://page/rule_cancel")));
    EXPECT_EQ(form->model().is_open, "1");
    EXPECT_FALSE(form->publicPostRuleView()->isHidden());
    // A failed load removes the activity indicator.
    web->failLoad(kit::Error{});
    EXPECT_FALSE(kit::driver::find(kit::driver::byClass("ActivityIndicatorView")));
    // Back on the service's page, the cancel link hides the panel and returns is_open to "0".
    ASSERT_TRUE(web->redirect(*kit::URL::parse("https://www.tavelin.app/illustration_rule/alert")));
    EXPECT_FALSE(web->clickLink(*kit::URL::parse("tavelin://page/rule_cancel")));
    EXPECT_TRUE(form->publicPostRuleView()->isHidden());
    EXPECT_EQ(form->model().is_open, "0");
}

// The chosen open level shows: the chosen button is drawn unlike the other, and the look follows
// the choice.
TEST_F(IconForm, TheChosenOpenLevelShows) {
    logIn(kDan);
    openNew();
    kit::driver::scroll(300);
    const auto publicButton = kit::driver::find(byText("Public")).view;
    const auto privateButton = kit::driver::find(byText("Private")).view;
    // Draws the button at scale 1 and reads its top-left pixel; the two buttons are compared by
    // this colour.
    const auto corner = [](const kit::View& button) { return support::pixel(*kit::drawView(button, 1), 0, 0); };
    // The form starts private, so the Private button's corner gives the chosen look.
    const auto chosen = corner(*privateButton);
    EXPECT_NE(corner(*publicButton), chosen);
    tapControl(publicButton);
    EXPECT_EQ(corner(*publicButton), chosen);
    EXPECT_NE(corner(*privateButton), chosen);
}

TEST_F(IconForm, AUserUnderReviewStaysPrivate) {
    // A user with an item under review gets the review alert when tapping Public, and the form
    // stays private with no rules panel.
    logIn(kChika);
    auto form = openNew();
    kit::driver::scroll(300);
    tapControl(kit::driver::find(byText("Public")).view);
    EXPECT_TRUE(alertMessage().starts_with("The last item posted is currently under review."));
    EXPECT_EQ(form->model().is_open, "0");
    EXPECT_TRUE(form->publicPostRuleView()->isHidden());
}

TEST_F(IconForm, AnotherStatusIsPublicWithoutAsking) {
    logIn(kDan);
    auto form = openNew();
    // The login stored "premium" as the status; with the server released, Public still takes
    // effect with no alert, so no request was needed.
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("user_status"), "premium");
    server.reset();
    kit::driver::scroll(300);
    tapControl(kit::driver::find(byText("Public")).view);
    EXPECT_EQ(form->model().is_open, "1");
    EXPECT_EQ(alertTitle(), "");
}

TEST_F(IconForm, AFailedStatusAskShowsThePanelWhoseReloadAsksAgain) {
    logIn(kDemo);
    auto form = openNew();
    // With the server released, the status request fails. The error panel appears on the window
    // and the form stays private.
    server.reset();
    kit::driver::scroll(300);
    tapControl(kit::driver::find(byText("Public")).view);
    ASSERT_TRUE(app->window()->viewWithTag(kErrorPanelTag));
    EXPECT_EQ(form->model().is_open, "0");
    // Brings the server back, so the panel's Reload asks again. After waiting for the reply, the
    // confirmation shows and is_open becomes "1".
    restart();
    tapControl(kit::driver::find(byText("Reload")).view);
    kit::driver::wait(1);
    EXPECT_EQ(alertTitle(), "Confirmation");
    EXPECT_EQ(form->model().is_open, "1");
}

}  // namespace
}  // namespace postingtest
