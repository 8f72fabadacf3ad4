// What a detail screen's actions send while the item it shows is not the one it has asked for:
// between a paging step and its reply, and once that step's request has failed. Neither item is
// acted on then; once the new item's reply is applied, the action acts on the new item.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DetailScreenFixture.h"
#include "core/AppDelegate.h"
#include "core/ui/PagingButton.h"
#include "detail/DetailTopCell.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace detailtest {
namespace {

enum class Action { EditThenDelete, Report, Share, Save, Use };
enum class When { BeforeTheReply, AfterAFailedRequest };

struct Step {
    Action action;
    When when;
};

std::string stepName(const Step& step) {
    static const char* const kActions[] = {"EditThenDelete", "Report", "Share", "Save", "Use"};
    return std::string(kActions[static_cast<int>(step.action)]) +
           (step.when == When::BeforeTheReply ? "BeforeTheReply" : "AfterAFailedRequest");
}

void PrintTo(const Step& step, std::ostream* out) { *out << stepName(step); }

std::string caseName(const testing::TestParamInfo<Step>& info) {
    return stepName(info.param);
}

class ShownItemActions : public DetailScreenTest, public testing::WithParamInterface<Step> {
protected:
    // The two items the screen pages over, the first shown.
    struct Items {
        int shown;
        int next;
    };
    Items items() const {
        switch (GetParam().action) {
            case Action::Save: return {kNewestWallpaper, kSecondWallpaper};
            case Action::Use: return {55, 56};
            default: return {kNewestIcon, kSecondIcon};
        }
    }

    std::shared_ptr<DetailViewController> openFirst() {
        const Items ids = items();
        kit::Array list{std::to_string(ids.shown), std::to_string(ids.next)};
        if (GetParam().action == Action::EditThenDelete) {  // both the signed-in user's own
            store->execute("UPDATE items SET user_id = ? WHERE id IN (?, ?)", {kDemo, ids.shown, ids.next});
            logIn(kDemo);
        } else {
            logIn(kAki);
        }
        switch (GetParam().action) {
            case Action::Save: return openWallpaper(ids.shown, list);
            case Action::Use: return openStamp(ids.shown, list);
            default: return open(ids.shown, list);
        }
    }

    // What the service has of the action on the item.
    long long sent(int id) {
        switch (GetParam().action) {
            case Action::EditThenDelete:
                return store->queryRow("SELECT id FROM items WHERE id = ?", {id}).empty() ? 1 : 0;
            case Action::Report:
                return store->queryRow("SELECT COUNT(*) AS n FROM reports WHERE item_id = ?", {id})["n"].integerValue();
            case Action::Share: {
                long long shared = 0;
                for (const auto& url : kit::Application::shared().openedURLs())
                    if (url.ends_with("/icon/preview/" + std::to_string(id))) ++shared;
                return shared;
            }
            default:
                return store->queryRow("SELECT downloads FROM items WHERE id = ?", {id})["downloads"].integerValue();
        }
    }

    // Acts as a finger would; a step that cannot be taken ends it. Then `meanwhile`, and runs until
    // idle.
    void act(DetailViewController& screen, const std::function<void()>& meanwhile = {}) {
        namespace driver = kit::driver;
        auto top = topRowOf(screen);
        ASSERT_TRUE(top);
        [&] {
            switch (GetParam().action) {
                case Action::EditThenDelete:
                    if (driver::tap(driver::byText("Edit")) && driver::pressAlertButton("Delete the icon"))
                        driver::pressAlertButton("Yes");
                    return;
                case Action::Report:
                    if (!driver::tap(driver::Element(top->report_button()))) return;
                    screen.Push_AlertWebviewOKButton(screen);  // the rules page's agree link
                    if (driver::type(driver::Element(screen.reportTextField()), "Not mine"))
                        driver::pressAlertButton("Send");
                    return;
                case Action::Share:
                    if (driver::tap(driver::Element(top->share_button()))) driver::pressAlertButton("LINE");
                    return;
                case Action::Save: driver::tap(driver::Element(top->ok_button())); return;
                case Action::Use:
                    if (driver::tap(driver::Element(top->ok_button()))) driver::pressAlertButton("Save to camera Roll");
                    return;
            }
        }();
        if (meanwhile) meanwhile();
        ASSERT_TRUE(driver::runUntilIdle());
        dismissAlerts();
    }
};

TEST_P(ShownItemActions, NothingActsOnEitherItemUntilTheNewOneIsShown) {
    auto screen = openFirst();
    const Items ids = items();
    const long long shownBefore = sent(ids.shown);
    const long long nextBefore = sent(ids.next);
    ASSERT_TRUE(kit::driver::wait(1));  // the paging buttons fade in

    if (GetParam().when == When::AfterAFailedRequest) {
        serviceReachable(false);
        ASSERT_TRUE(tapAndSettle(screen->PagingButtons()[1]));
        ASSERT_TRUE(app->window()->viewWithTag(kErrorPanelTag));
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));
        ASSERT_TRUE(kit::driver::wait(1));  // the panel fades out
        serviceReachable(true);
    } else {
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(screen->PagingButtons()[1])));
    }
    act(*screen);
    EXPECT_EQ(sent(ids.shown), shownBefore);
    EXPECT_EQ(sent(ids.next), nextBefore);

    // A pull asks for the new item again; once it is shown, the action is its.
    ASSERT_TRUE(kit::driver::pullToRefresh());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_TRUE(screen->isDataSet());
    ASSERT_TRUE(kit::driver::wait(1));  // the refresh's dimming cover lifts
    act(*screen);
    EXPECT_EQ(sent(ids.shown), shownBefore);
    EXPECT_EQ(sent(ids.next), nextBefore + 1);
}

std::vector<Step> everyStep() {
    std::vector<Step> steps;
    for (Action action : {Action::EditThenDelete, Action::Report, Action::Share, Action::Save, Action::Use})
        for (When when : {When::BeforeTheReply, When::AfterAFailedRequest}) steps.push_back({action, when});
    return steps;
}

INSTANTIATE_TEST_SUITE_P(DetailScreens, ShownItemActions, testing::ValuesIn(everyStep()), caseName);

// A deletion or report that fails after a detail request was sent still says so.
using FailedActions = ShownItemActions;

TEST_P(FailedActions, ReachTheErrorPanelAfterADetailRequestWasSent) {
    auto screen = openFirst();
    const Items ids = items();
    serviceReachable(false);
    act(*screen, [&] {
        serviceReachable(true);
        ASSERT_TRUE(kit::driver::pullToRefresh());
    });
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::Detail);
    EXPECT_EQ(screen->itemID(), ids.shown);
    EXPECT_TRUE(app->window()->viewWithTag(kErrorPanelTag));
}

INSTANTIATE_TEST_SUITE_P(DetailScreens, FailedActions,
                         testing::Values(Step{Action::EditThenDelete, When::AfterAFailedRequest},
                                         Step{Action::Report, When::AfterAFailedRequest}),
                         caseName);

}  // namespace
}  // namespace detailtest
