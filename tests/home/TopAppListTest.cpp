/*
 * Tests the top app list, TopAppListViewController. Pushed over the home screen, it asks
 * "/apply/cpi" for pages of 20 apps and grows its table when the last row scrolls into view. It
 * shows an extra load-more row while more apps remain, and it sends a tapped app on after a
 * confirmation alert. Replies are scripted with answer or answerRaw around appsReply. pagesAsked
 * reads back only requests carrying "limit", so its size counts page requests. The checks cover
 * paging and how it ends, retries after a failure or after the screen was covered, cell contents,
 * and which ad links may be opened.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "HomeScreenFixture.h"
#include "core/UVAppli.h"
#include "core/UVConnection.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "home/AppListCell.h"
#include "home/TopAppListViewController.h"
#include "services/AdcropsListController.h"
#include "shortcut/LinkIconAdPageCell.h"
#include "shortcut/LinkIconAdPageIconImageView.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"

namespace hometest {
namespace {

namespace driver = kit::driver;

// target_id is 500 + id, so app 2 has target "502", the store id the ad-list tests list.
// is_download is id % 2, so odd ids carry the download mark.
kit::Dict appEntry(int id, const std::string& price = "0") {
    return kit::Dict{{"id", id},
                     {"target_id", std::to_string(500 + id)},
                     {"target_name", "App " + std::to_string(id)},
                     {"urlschemes", kit::Array{}},
                     {"image", "http://127.0.0.1:1/pic/app.png"},
                     {"target_description", "About app " + std::to_string(id)},
                     {"target_price", price},
                     {"asp_campaign_id", "camp " + std::to_string(id)},
                     {"is_download", id % 2}};
}

// A "/apply/cpi" reply holding apps first..first+count-1 of `total`, as page `page`.
kit::Dict appsReply(int first, int count, int total, int page, int tokenStatus = 0) {
    kit::Array lists;
    // Ids run from first to first + count - 1; a count of 0 leaves the list empty.
    for (int id = first; id < first + count; ++id) lists.push_back(appEntry(id));
    return kit::Dict{{"status", 1},
                     {"message", kit::Array{}},
                     {"token_status", tokenStatus},
                     {"mainte", 0},
                     {"result", kit::Dict{{"lists", std::move(lists)}, {"count", total}, {"page", page}}}};
}

class TopAppList : public HomeScreenTest {
protected:
    // Launches and pushes the list over the home screen; it asks for its first page at once.
    std::shared_ptr<TopAppListViewController> open() {
        // Launching only when no app exists lets a test open the screen again inside a loop.
        if (!app) launch();
        auto screen = TopAppListViewController::create();
        home()->navigationController()->pushViewController(screen, false);
        EXPECT_TRUE(driver::runUntilIdle());
        return screen;
    }
    // Only page requests carry "limit", so other calls on the wire are skipped.
    std::vector<kit::Dict> pagesAsked() const {
        std::vector<kit::Dict> asked;
        for (const auto& request : wireRequests())
            if (request.params.contains("limit")) asked.push_back(request.params);
        return asked;
    }
    // Section 0 holds the apps plus the load-more row when one shows, so 20 of 35 apps give 21
    // rows.
    int rows(TopAppListViewController& screen) const {
        return screen.appListTable()->numberOfRowsInSection(0);
    }
    // Scrolls the table to its end, as a person does, and lets the scheduled work run.
    void scrollToEnd(TopAppListViewController& screen) {
        const auto& table = screen.appListTable();
        table->scrollToRowAtIndexPath(kit::IndexPath::forRow(rows(screen) - 1, 0), kit::TableViewScrollPosition::Bottom,
                                      false);
        // The wait lets the work scheduled by the scroll run before the loop drains.
        driver::wait(1.5);
        ASSERT_TRUE(driver::runUntilIdle());
    }
};

// Page 0 asks for 20 and gets 20 of 35, giving 21 rows. Scrolling down asks page 1, which brings
// apps 21 to 35, making 35 rows with no load-more row. Once all 35 are held, a further scroll asks
// nothing.
TEST_F(TopAppList, PagesGrowTheListAsTheLastRowComesIntoView) {
    answer("/apply/cpi", appsReply(1, 20, 35, 0));
    auto screen = open();
    EXPECT_EQ(screen->title(), kit::Bundle::main().localizedString("List of application"));
    ASSERT_EQ(pagesAsked().size(), 1u);
    EXPECT_EQ(pagesAsked()[0]["page"], kit::Value("0"));  // decimal text, as every number sent
    EXPECT_EQ(pagesAsked()[0]["limit"].stringValue(), "20");
    ASSERT_EQ(rows(*screen), 21);

    answer("/apply/cpi", appsReply(21, 15, 35, 1));
    scrollToEnd(*screen);
    ASSERT_EQ(pagesAsked().size(), 2u);
    EXPECT_EQ(pagesAsked()[1]["page"], kit::Value("1"));
    EXPECT_EQ(rows(*screen), 35);
    EXPECT_EQ(screen->listOfApps().back()->name(), "App 35");

    scrollToEnd(*screen);  // all held: no further page
    EXPECT_EQ(pagesAsked().size(), 2u);
}

// Covering the screen before page 0 is answered drops that answer, leaving one row and no apps.
// Uncovering it asks page 0 again; paging then goes on from page 1.
TEST_F(TopAppList, APageLostWhileAwayIsAskedAgainOnReturn) {
    answer("/apply/cpi", appsReply(1, 20, 35, 0));
    launch();
    auto screen = TopAppListViewController::create();
    auto navigation = home()->navigationController();
    navigation->pushViewController(screen, false);
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);  // before the answer
    ASSERT_TRUE(driver::runUntilIdle());
    ASSERT_EQ(pagesAsked().size(), 1u);
    EXPECT_EQ(rows(*screen), 1);
    EXPECT_TRUE(screen->listOfApps().empty());

    navigation->popViewController(false);
    ASSERT_TRUE(driver::runUntilIdle());
    ASSERT_EQ(pagesAsked().size(), 2u);
    EXPECT_EQ(pagesAsked()[1]["page"], kit::Value("0"));
    EXPECT_EQ(rows(*screen), 21);

    answer("/apply/cpi", appsReply(21, 15, 35, 1));
    scrollToEnd(*screen);
    ASSERT_EQ(pagesAsked().size(), 3u);
    EXPECT_EQ(pagesAsked()[2]["page"], kit::Value("1"));
    EXPECT_EQ(rows(*screen), 35);
}

// A page that adds no app ends the list, whatever count or page number it gives: kept at the end
// for 30 s, the list asks that page once and shows no load-more row after it.
TEST_F(TopAppList, APageAddingNoAppEndsTheList) {
    // A total of the largest int64 never says the list is complete, so only a page that adds
    // nothing can end it.
    const std::int64_t inflated = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* name;
        kit::Dict second;
    } cases[] = {
        {"an empty page", appsReply(1, 0, 35, 1)},
        {"the first page again, as page -1", appsReply(1, 20, 35, -1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::Dict first = appsReply(1, 20, 35, 0);
        // Keeps page 0's twenty apps but swaps in the inflated total.
        first.set("result", kit::Dict{{"lists", first["result"]["lists"]}, {"count", inflated}, {"page", 0}});
        answer("/apply/cpi", first);
        const std::size_t before = pagesAsked().size();
        auto screen = open();
        answer("/apply/cpi", c.second);
        // Twenty scrolls at 1.5 s each keep the list at its end for 30 s.
        for (int second = 0; second < 20; ++second) scrollToEnd(*screen);
        // Only page 0 and one second request go out. The repeated first page adds no duplicates,
        // and no load-more row follows the twenty apps.
        EXPECT_EQ(pagesAsked().size(), before + 2);
        EXPECT_EQ(rows(*screen), 20);
        EXPECT_EQ(screen->listOfApps().size(), 20u);
        home()->navigationController()->popToRootViewController(false);
        ASSERT_TRUE(driver::runUntilIdle());
    }
}

// No total of apps leads to a second request without a scroll. Zero apps give a single blank
// NoDataCell row with empty text, one app of five gives that app plus a load-more row, and three
// of three give three rows.
TEST_F(TopAppList, ShortListsAskForNoMoreByThemselves) {
    const struct {
        int count, total, rows;
        bool blank;
    } cases[] = {{0, 0, 1, true}, {1, 5, 2, false}, {3, 3, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        answer("/apply/cpi", appsReply(1, c.count, c.total, 0));
        const std::size_t before = pagesAsked().size();
        auto screen = open();
        driver::wait(1.5);
        EXPECT_EQ(rows(*screen), c.rows);
        EXPECT_EQ(pagesAsked().size(), before + 1);
        auto first = screen->appListTable()->cellForRowAtIndexPath({0, 0});
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<NoDataCell>(first)), c.blank);
        if (c.blank) {
            EXPECT_EQ(first->textLabel()->text(), "");
        }
        home()->navigationController()->popToRootViewController(false);
    }
}

// A price of "0" shows as the localized "Free" and others as the number followed by 円. App 1,
// being odd, shows the download mark.
TEST_F(TopAppList, RowsShowNamePriceTextAndDownloadMark) {
    kit::Dict reply = appsReply(1, 0, 2, 0);
    reply.set("result",
              kit::Dict{{"lists", kit::Array{appEntry(1, "0"), appEntry(2, "240")}}, {"count", 2}, {"page", 0}});
    answer("/apply/cpi", reply);
    auto screen = open();
    const struct {
        int row;
        std::string name, price;
        bool marked;
    } cases[] = {{0, "App 1", kit::Bundle::main().localizedString("Free"), true}, {1, "App 2", "240円", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto cell = std::dynamic_pointer_cast<LinkIconAdPageCell>(
            screen->appListTable()->cellForRowAtIndexPath(kit::IndexPath::forRow(c.row, 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->text(), c.name);
        EXPECT_EQ(cell->priceLabel()->text(), c.price);
        EXPECT_EQ(cell->iconButtonView()->dlMark()->isHidden(), !c.marked);
    }
}

// Both a status-0 reply and a body that is not JSON raise one alert. For status 0, the title is
// "Error" and the message lines are joined with newlines; otherwise the title is "Connection
// failed.". Each failure leaves the 20 apps in place and asks page 1 again at the next scroll to
// the end.
TEST_F(TopAppList, AFailedPageIsAskedAgainAtTheNextScrollToTheEnd) {
    answer("/apply/cpi", appsReply(1, 20, 35, 0));
    auto screen = open();
    const struct {
        const char* what;
        std::string body;
        const char* alertTitle;
        const char* message;  // nullptr: not checked
    } failures[] = {
        {"status 0",
         kit::json::write(kit::Dict{{"status", 0}, {"message", kit::Array{"Busy", "Try later"}}, {"mainte", 0}}),
         "Error", "Busy\nTry later"},
        {"no JSON", "<html>", "Connection failed.", nullptr},
    };
    std::size_t asked = 1;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        answerRaw("/apply/cpi", f.body);
        scrollToEnd(*screen);
        ASSERT_EQ(pagesAsked().size(), ++asked);
        EXPECT_EQ(pagesAsked().back()["page"].intValue(), 1);
        const auto alerts = kit::AlertView::shownAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), kit::Bundle::main().localizedString(f.alertTitle));
        if (f.message) {
            EXPECT_EQ(alerts[0]->message(), f.message);
        }
        ASSERT_TRUE(driver::pressAlertButton(0));
        EXPECT_EQ(screen->listOfApps().size(), 20u);
        // Scrolling back to the top makes the next scrollToEnd bring the last row into view anew.
        screen->appListTable()->scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
    }
    // Pressing each alert's button left no alert showing.
    EXPECT_EQ(kit::AlertView::shownAlerts().size(), 0u);
    answer("/apply/cpi", appsReply(21, 15, 35, 1));
    scrollToEnd(*screen);
    EXPECT_EQ(pagesAsked().back()["page"].intValue(), 1);
    EXPECT_EQ(rows(*screen), 35);
}

TEST_F(TopAppList, ARowAsksBeforeMovingToTheStoreAndALinkCarriesTheLoggedInUser) {
    kit::AdcropsEntry listed;
    listed.appId = "2";
    listed.storeId = "502";
    listed.linkURL = "https://ads.example/c?id=2";
    kit::AdcropsListController::setAnswer({listed});
    // A reference to the live list, so later openings show up in it.
    const auto& opened = kit::Application::shared().openedURLs();
    answer("/apply/cpi", appsReply(1, 2, 2, 0));
    auto screen = open();

    // Selecting a row raises the confirmation and leaves no row selected; button 0 opens nothing.
    ASSERT_TRUE(driver::selectRow(kit::IndexPath::forRow(1, 0)));
    auto alerts = kit::AlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), kit::Bundle::main().localizedString("Move to AppStore"));
    EXPECT_EQ(alerts[0]->message(), kit::Bundle::main().localizedString("Is it ok?"));
    EXPECT_FALSE(screen->appListTable()->indexPathForSelectedRow());
    ASSERT_TRUE(driver::pressAlertButton(0));  // "No": no look-up
    driver::wait(1);
    EXPECT_TRUE(opened.empty());

    const struct {
        int row;
        int tokenStatus;
        const char* expected;  // nullptr: nothing opens
    } cases[] = {
        {0, 0, nullptr},  // not in the ad network's list, and the list's entries carry no store address
        {1, 0, "https://ads.example/c?id=2"},
        {1, 1, "https://ads.example/c?id=2&suid=42&sad=camp%202"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "none");
        if (c.tokenStatus == 1) UVConnection::instance().updateToken("token", 42);
        answer("/apply/cpi", appsReply(1, 2, 2, 0, c.tokenStatus));
        // The app already runs, so open only pushes a fresh screen over the home screen.
        screen = open();
        const std::size_t before = opened.size();
        ASSERT_TRUE(driver::selectRow(kit::IndexPath::forRow(c.row, 0)));
        ASSERT_TRUE(driver::pressAlertButton(1));  // "Yes"
        driver::wait(1);
        ASSERT_EQ(opened.size(), before + (c.expected ? 1 : 0));
        if (c.expected) {
            EXPECT_EQ(opened.back(), c.expected);
        }
    }
}

// The listed link opens only as an https address (in any case) or an itms-apps address, and then
// exactly as given. An installed custom scheme and javascript are refused.
TEST_F(TopAppList, TheAdNetworksLinkOpensOnlyAsAStoreAddress) {
    kit::Application::shared().setInstalledSchemes({"puzzlegarden"});
    const auto& opened = kit::Application::shared().openedURLs();
    const struct {
        const char* link;
        bool opens;
    } cases[] = {
        {"puzzlegarden://steal?x=1", false},
        {"javascript:alert(1)", false},
        {"HTTPS://ads.example/c?id=2", true},
        {"itms-apps://itunes.example/id502", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        kit::AdcropsEntry listed;
        listed.appId = "2";
        listed.storeId = "502";
        listed.linkURL = c.link;
        kit::AdcropsListController::setAnswer({listed});
        answer("/apply/cpi", appsReply(1, 2, 2, 0));
        open();
        const std::size_t before = opened.size();
        ASSERT_TRUE(driver::selectRow(kit::IndexPath::forRow(1, 0)));
        ASSERT_TRUE(driver::pressAlertButton(1));  // "Yes"
        driver::wait(1);
        ASSERT_EQ(opened.size(), before + (c.opens ? 1 : 0));
        if (c.opens) {
            EXPECT_EQ(opened.back(), c.link);
        }
    }
}

// A new AppListCell keeps its style and reuse identifier, its outlets start empty, and a set price
// label is returned as it was set.
TEST(AppListCellTest, IsAPlainCellWithItsOutlets) {
    const auto cell = AppListCell::create(kit::TableViewCellStyle::Subtitle, "AppCell");
    EXPECT_EQ(cell->style(), kit::TableViewCellStyle::Subtitle);
    EXPECT_EQ(cell->reuseIdentifier(), "AppCell");
    EXPECT_FALSE(cell->titleLabel() || cell->descriptionLabel() || cell->priceLabel() || cell->iconView());
    cell->setPriceLabel(kit::Label::create({}, "Free"));
    EXPECT_EQ(cell->priceLabel()->text(), "Free");
}

}  // namespace
}  // namespace hometest
