// The signed-in user's own items in their three publication states against the local service:
// demo's open items, the private and waiting samples, and more added by a test where it needs a
// second request page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PagedGridFixture.h"
#include "SampleUsers.h"
#include "community/MyPageContentsListViewController.h"
#include "core/Localized.h"
#include "core/ui/AttentionView.h"
#include "detail/AboutStampViewController.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/SegmentedControl.h"
#include "ui/TableView.h"

namespace gridtest {
namespace {

using OwnItems = MyPageContentsListViewController;

// Finish notifications in the screen's state order, so kStateFinishNames[state] picks a state's
// entry; listening to each in SetUp lets sent() give back the parameters of every request that
// state made.
constexpr const char* kStateFinishNames[] = {"PublicContentsDidReceivesData", "NondisclosureContentsDidReceivesData",
                                        "ExaminationContentsDidReceivesData"};
// SQL conditions in the same state order as kStateFinishNames; the examine condition tests only
// in_review, so an item under review counts there whatever its is_open flag.
constexpr const char* kConditions[] = {"is_open = 1 AND in_review = 0", "is_open = 0 AND in_review = 0",
                                       "in_review = 1"};

class MyPageContentsList : public PagedGridTest {
protected:
    // The finish names are listened to before any screen opens, so the first request of each state
    // is recorded too.
    void SetUp() override {
        PagedGridTest::SetUp();
        for (const char* name : kStateFinishNames) listen(name);
        logIn(kDemo);
    }
    // Opens the list screen for a KindGrid kind, which is passed to setContents_check inside the
    // callback given to open.
    std::shared_ptr<OwnItems> ownItems(int kind) {
        return open<OwnItems>([=](OwnItems& s) { s.setContents_check(kind); });
    }
    // Demo's items of the kind in the state, newest first, as the service orders them.
    std::vector<int> idsIn(const char* kind, int state) const {
        // Builds the expected grid order straight from the store, so a test can compare it with
        // what the screen shows.
        std::vector<int> ids;
        // The id DESC tiebreak matters for rows added by addOwnItems: all share one created value,
        // so among themselves they come out highest id first.
        for (const auto& row : store->query(std::string("SELECT id FROM items WHERE kind = ? AND user_id = 1 AND ") +
                                                kConditions[state] + " ORDER BY created DESC, id DESC",
                                            {kind}))
            ids.push_back(static_cast<int>(row["id"].integerValue()));
        return ids;
    }
    // Each row copies kind and image from the first existing item of that kind, so the kind must
    // already have an item or nothing is inserted; inReview true gives is_open 0 and in_review 1
    // (the examine state), false gives is_open 1 and in_review 0 (the public state).
    void addOwnItems(const char* kind, int count, bool inReview) {
        for (int n = 0; n < count; ++n)
            store->execute(
                "INSERT INTO items (kind, user_id, name, image, is_open, in_review, created)"
                " SELECT kind, 1, 'More ' || ?, image, ?, ?, '2012-01-01 00:00:00' FROM items WHERE kind = ? LIMIT 1",
                {n, inReview ? 0 : 1, inReview ? 1 : 0, kind});
    }
    // Flattens the grid's id list into ints so it compares directly with idsIn.
    static std::vector<int> ids(const KindGrid& grid) {
        std::vector<int> all;
        for (const auto& id : *grid.ids()) all.push_back(id.intValue());
        return all;
    }
    // at() throws on a sort index outside the menu; a failed ASSERT_EQ returns only from this
    // helper, and settle() lets the request and its reply finish before the caller checks.
    static void tapSort(OwnItems& screen, int sort) {
        ASSERT_EQ(kit::driver::tap(kit::driver::Element(screen.sortMenuButtons().at(static_cast<std::size_t>(sort))))
                      .error,
                  "");
        settle();
    }
    // Gives the "page" parameter of each request the state sent, in the order sent.
    std::vector<std::string> pagesSent(int state) const {
        std::vector<std::string> pages;
        for (const auto& params : sent(kStateFinishNames[state])) pages.push_back(params["page"].stringValue());
        return pages;
    }
};

TEST_F(MyPageContentsList, EachStateAsksForItsOwnItemsAndEveryReplyTitlesTheStatesWithTheirCounts) {
    const struct {
        int kind;
        const char* kindName;
        const char* flagKey;
    } kinds[] = {{KindGrid::kIcons, "icon", "isget_iconid"}, {KindGrid::kStamps, "st", "isget_stid"}};
    // Status keywords in state order; keywords[state] is what each state's request must carry.
    const char* keywords[] = {"approval", "disapprove+closed", "request"};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kindName);
        auto screen = ownItems(k.kind);
        std::vector<std::string> titles;
        // Expected titles are the localized state name plus the store's count in brackets; for
        // example, five private items give the private name followed by "(5)".
        for (int state : {OwnItems::kPublic, OwnItems::kPrivate, OwnItems::kExamine})
            titles.push_back(localized(state == 0 ? "Public" : state == 1 ? "Private" : "Examine") + "(" +
                             std::to_string(idsIn(k.kindName, state).size()) + ")");
        for (int state : {OwnItems::kPublic, OwnItems::kPrivate, OwnItems::kExamine}) {
            SCOPED_TRACE(state);
            // Public is the state shown when the screen opens, so only the other two need a tap.
            if (state != OwnItems::kPublic) tapBarButton(*screen, state);
            EXPECT_EQ(screen->check_menu(), state);
            kit::Dict expected{{k.flagKey, "0"},         {"page", "0"},      {"response_type", "list"},
                               {"scope", "myself"},      {"keyword_type", "status"}, {"keyword", keywords[state]},
                               {"limit", "60"}};
            // Only the public request carries a sort parameter.
            if (state == OwnItems::kPublic) expected.set("sort", "approved");
            // Guards back() below, which needs at least one recorded request.
            ASSERT_FALSE(sent(kStateFinishNames[state]).empty());
            EXPECT_EQ(sent(kStateFinishNames[state]).back(), expected);
            EXPECT_EQ(ids(screen->grid(state)), idsIn(k.kindName, state));
            // The sample data must have items in every state, otherwise the comparison above would
            // pass with two empty lists.
            EXPECT_FALSE(ids(screen->grid(state)).empty());
            // After each reply every button carries all three counts, and only the shown state's
            // button is selected.
            for (int b = 0; b < 3; ++b) {
                EXPECT_EQ(screen->barButtons()[static_cast<std::size_t>(b)]->title(kit::ControlStateNormal),
                          titles[static_cast<std::size_t>(b)]);
                EXPECT_EQ(screen->barButtons()[static_cast<std::size_t>(b)]->isSelected(), b == state);
            }
        }
        // Leaving the screen makes the next kind start on a new one with fresh requests.
        navigation()->popViewController(false);
        settle();
    }
}

TEST_F(MyPageContentsList, TheSortBarShowsWithPublicOnlyAndTheListTakesItsPlaceOnce) {
    auto screen = ownItems(KindGrid::kIcons);
    const kit::Rect start = screen->table()->frame();
    EXPECT_EQ(screen->sortView()->superview(), screen->view());
    EXPECT_EQ(screen->sortView()->frame(), kit::Rect(0, 45, screen->view()->bounds().width(), 45));
    // The list starts below the 45-high sort bar, which sits at y 45.
    EXPECT_EQ(start.y(), 90);
    // Without the sort bar, the list moves up by 45 and grows by the same 45.
    const kit::Rect grown(0, 45, start.width(), start.height() + 45);
    const struct {
        int state;
        bool sortShown;
        kit::Rect list;
    } steps[] = {{OwnItems::kPrivate, false, grown}, {OwnItems::kExamine, false, grown}, {OwnItems::kPublic, true, start}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.state);
        tapBarButton(*screen, step.state);
        EXPECT_EQ(screen->sortView()->superview() != nullptr, step.sortShown);
        EXPECT_EQ(screen->table()->frame(), step.list);
        EXPECT_TRUE(screen->pageMoveSeg()->isHidden());
    }
}

TEST_F(MyPageContentsList, TappingTheShownStateOrTheCurrentSortSendsNothing) {
    auto screen = ownItems(KindGrid::kIcons);
    tapBarButton(*screen, OwnItems::kPublic);
    // kSortNew is the sort already selected on opening, so this tap is the current sort.
    tapSort(*screen, OwnItems::kSortNew);
    // Only the opening request has been sent.
    EXPECT_EQ(sent(kStateFinishNames[OwnItems::kPublic]).size(), 1u);
    tapBarButton(*screen, OwnItems::kPrivate);
    // The second tap hits the state now shown.
    tapBarButton(*screen, OwnItems::kPrivate);
    EXPECT_EQ(sent(kStateFinishNames[OwnItems::kPrivate]).size(), 1u);
    EXPECT_TRUE(screen->barButtons()[OwnItems::kPrivate]->isSelected());
}

TEST_F(MyPageContentsList, PublicComesBackOnThePageItShowedAndASortStartsItAgain) {
    // 70 extra public icons push the public list past the 60-item limit, so a second page exists.
    addOwnItems("icon", 70, false);
    auto screen = ownItems(KindGrid::kIcons);
    selectPage(*screen, 1);
    const std::string secondPage = header(*screen);
    // With 60 items a page, the second page's header starts at 61.
    EXPECT_EQ(secondPage.substr(0, 3), "61-");
    tapBarButton(*screen, OwnItems::kPrivate);
    tapBarButton(*screen, OwnItems::kPublic);
    // Opening sends "0", choosing the second page sends "2", and coming back from private sends
    // "2" again, so the state asks again for the page it showed instead of starting over.
    EXPECT_EQ(pagesSent(OwnItems::kPublic), (std::vector<std::string>{"0", "2", "2"}));
    EXPECT_EQ(header(*screen), secondPage);
    EXPECT_TRUE(previousEnabled(*screen));

    // A sort change goes back to the first page.
    ASSERT_EQ(kit::driver::tap(kit::driver::Element(screen->sortMenuButtons()[OwnItems::kSortDL])).error, "");
    EXPECT_FALSE(nextEnabled(*screen));
    // Both paging directions are held while the new sort's request is out, before settle().
    EXPECT_FALSE(previousEnabled(*screen));
    settle();
    EXPECT_EQ(sent(kStateFinishNames[OwnItems::kPublic]).back()["page"].stringValue(), "0");
    EXPECT_EQ(sent(kStateFinishNames[OwnItems::kPublic]).back()["sort"].stringValue(), "dl");
    // The header shows the first page again after the reply.
    EXPECT_EQ(header(*screen), "1-60");
    EXPECT_TRUE(screen->sortMenuButtons()[OwnItems::kSortDL]->isSelected());
    EXPECT_FALSE(screen->sortMenuButtons()[OwnItems::kSortNew]->isSelected());
}

TEST_F(MyPageContentsList, TheFourteenthExaminedItemOfTheSecondPageOpensWithItsPlaceAndPage) {
    // 80 extra stamps under review give the examine state a second page.
    addOwnItems("st", 80, true);
    auto screen = ownItems(KindGrid::kStamps);
    tapBarButton(*screen, OwnItems::kExamine);
    selectPage(*screen, 1);
    // One reveal must bring at least 14 cells into view before the fourteenth can be opened.
    revealOnce(*screen);
    ASSERT_GE(screen->grid(OwnItems::kExamine).shownCount(), 14);
    // The button's tag carries the zero-based position on the shown page, so tag 13 is the
    // fourteenth item.
    auto button = kit::Button::create();
    button->setTag(13);
    screen->ToSTSetPage(*button);
    settle();
    auto detail = std::dynamic_pointer_cast<AboutStampViewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->arrayIndex(), 13);
    EXPECT_EQ(detail->now_Show_Page(), 1);
    EXPECT_EQ(*detail->dataIDArray(), *screen->grid(OwnItems::kExamine).ids());
    // On the second page, position 13 is overall index 60 + 13 = 73 in the store's order.
    EXPECT_EQ(detail->stampID(), idsIn("st", OwnItems::kExamine).at(60 + 13));
}

TEST_F(MyPageContentsList, ARevealHoldsTheStateAndSortButtonsUnderTheirCovers) {
    // 20 extra public icons leave items past the first batch for a reveal to bring in.
    addOwnItems("icon", 20, false);
    auto screen = ownItems(KindGrid::kIcons);
    // Reaching the last row starts the reveal whose hold is checked next.
    row(*screen, rows(*screen) - 1);
    // While held, every state and sort button and the page control are disabled, and both disabled
    // covers are shown; once released, the reverse holds.
    const auto expectHeld = [&](bool held) {
        for (const auto& button : screen->barButtons()) EXPECT_EQ(button->isEnabled(), !held);
        for (const auto& button : screen->sortMenuButtons()) EXPECT_EQ(button->isEnabled(), !held);
        EXPECT_EQ(screen->open_menu_disabled_image()->isHidden(), !held);
        EXPECT_EQ(screen->sort_menu_disabled()->isHidden(), !held);
        EXPECT_EQ(screen->pageMoveSeg()->isEnabled(), !held);
    };
    expectHeld(true);
    // After a one-second wait the reveal has finished, adding to the shown cells.
    kit::driver::wait(1.0);
    EXPECT_EQ(screen->grid(OwnItems::kPublic).shownCount(), 24);
    expectHeld(false);
}

TEST_F(MyPageContentsList, BeforeAReplyTheHeaderReadsOneToZeroAndAnEmptyStateSaysSo) {
    // No wallpaper of the user stays under review, so the examine state has nothing.
    store->execute("UPDATE items SET in_review = 0 WHERE user_id = 1 AND kind = 'wp'");
    launch();
    // Built and pushed by hand without settling, so the checks below run before any reply arrives.
    auto screen = OwnItems::create();
    screen->setContents_check(KindGrid::kWallpapers);
    navigation()->pushViewController(screen, false);
    EXPECT_EQ(header(*screen), "1-0");
    // The empty text stays blank until a reply arrives.
    EXPECT_EQ(emptyText(*screen), "");
    settle();
    tapBarButton(*screen, OwnItems::kExamine);
    // After the empty reply the header still reads 1-0 and the page control stays hidden.
    EXPECT_EQ(emptyText(*screen), "The wallpaper  is yet to be registered.");
    EXPECT_EQ(header(*screen), "1-0");
    EXPECT_TRUE(screen->pageMoveSeg()->isHidden());
    EXPECT_EQ(screen->barButtons()[OwnItems::kExamine]->title(kit::ControlStateNormal), localized("Examine") + "(0)");
}

TEST_F(MyPageContentsList, APullAsksAgainForTheShownStateAndEndsAfterTwoSeconds) {
    auto screen = ownItems(KindGrid::kIcons);
    tapBarButton(*screen, OwnItems::kPrivate);
    // The pull must end after two seconds.
    expectPullEndsAfter(*screen, 2.0);
    // Two requests: the one sent when private was tapped and the one sent by the pull.
    EXPECT_EQ(sent(kStateFinishNames[OwnItems::kPrivate]).size(), 2u);
    EXPECT_EQ(ids(screen->grid(OwnItems::kPrivate)), idsIn("icon", OwnItems::kPrivate));
}

TEST_F(MyPageContentsList, AFailedStateIsAskedAgainByReloadWithoutEmptyingAnything) {
    auto screen = ownItems(KindGrid::kIcons);
    // With the service unreachable, the examine request fails and the error panel appears.
    serviceReachable(false);
    tapBarButton(*screen, OwnItems::kExamine);
    auto panel = kit::driver::findView<AttentionView>(kit::driver::byTag(kErrorPanelTag));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isHidden());
    // The loading image and indicator stay up while the failure panel is shown.
    EXPECT_FALSE(screen->loadImage()->isHidden());
    EXPECT_FALSE(screen->loadIndicator()->isHidden());
    serviceReachable(true);
    // Reload is tapped only after the service is reachable again, so the repeated request
    // succeeds.
    ASSERT_EQ(kit::driver::tap(kit::driver::Element(panel->reloadButton())).error, "");
    settle();
    EXPECT_EQ(ids(screen->grid(OwnItems::kExamine)), idsIn("icon", OwnItems::kExamine));
    // A successful reply takes down the loading image.
    EXPECT_TRUE(screen->loadImage()->isHidden());
}

}  // namespace
}  // namespace gridtest
