// An action with an effect at the service, started on a detail screen or the comment list, whose
// screen is left (another tab shown) before the reply: the reply is applied all the same, so the
// screen is right when the user comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "CommentListFixture.h"
#include "core/ui/IconCommentCell.h"
#include "core/ui/ActivityView.h"
#include "detail/CommentRowCell.h"
#include "detail/DetailTopCell.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace detailtest {
namespace {

// Adds a way to reach the detail screen's own comment row to the comment list fixture.
class LeavingMidAction : public CommentListTest {
protected:
    // The own comment's delete button of the icon's detail (its only comment).
    std::shared_ptr<kit::Button> ownCommentDelete(AboutIconVIewController& screen) {
        // The comment section is 3 without related wallpaper and 4 with it, since isShowRelated
        // adds 0 or 1.
        const int section = 3 + screen.isShowRelated();
        // Scrolled into view first so that the row has a cell to read.
        screen.detailTable()->scrollToRowAtIndexPath({section, 0}, kit::TableViewScrollPosition::Middle, false);
        // Null when the row has no cell or is not an IconCommentCell.
        auto row = std::dynamic_pointer_cast<IconCommentCell>(screen.detailTable()->cellForRowAtIndexPath({section, 0}));
        return row ? row->delete_button() : nullptr;
    }
};

struct LeftAction {
    const char* name;
    // Starts the action (its request is sent, its reply not yet in) and returns what, run while
    // another tab is shown, tells that the reply was applied.
    std::function<std::function<void()>()> start;
};

// Each case logs in and opens its own screen, so the cases run in turn on one app.
TEST_F(LeavingMidAction, TheReplyIsAppliedWhileTheScreenIsAway) {
    namespace driver = kit::driver;
    const LeftAction actions[] = {
        {"like",
         [this]() -> std::function<void()> {
             logIn(kAki);
             auto screen = open(kSecondIcon);
             // The like count before the tap; the later check expects one more.
             const int likes = screen->icon()->good_count();
             EXPECT_TRUE(driver::tap(driver::Element(topRowOf(*screen)->like_button_())));
             // Captures the screen's shared pointer, which keeps it alive while another tab is
             // shown.
             return [screen, likes] { EXPECT_EQ(screen->icon()->good_count(), likes + 1); };
         }},
        {"report",
         [this]() -> std::function<void()> {
             logIn(kAki);
             auto screen = open(kThirdIcon);
             EXPECT_TRUE(tapAndSettle(topRowOf(*screen)->report_button()));
             screen->Push_AlertWebviewOKButton(*screen);
             EXPECT_TRUE(driver::type(driver::Element(screen->reportTextField()), "Not mine"));
             EXPECT_TRUE(driver::pressAlertButton("Send"));
             return [screen] {
                 EXPECT_EQ(alertMessage(), "Contents were sent.");
                 EXPECT_EQ(screen->reportTextField()->text(), "");
             };
         }},
        {"deleting the item",
         [this]() -> std::function<void()> {
             logIn(kDemo);
             auto screen = open(kNewestIcon);
             EXPECT_TRUE(driver::tap(driver::byText("Edit")));
             EXPECT_TRUE(driver::pressAlertButton("Delete the icon"));
             EXPECT_TRUE(driver::pressAlertButton("Yes"));
             return [this, screen] {
                 EXPECT_EQ(alertMessage(), "The icon was successfully deleted.");
                 const auto& stack = navigation()->viewControllers();
                 // The deleted icon's screen is no longer anywhere in the navigation stack.
                 EXPECT_EQ(std::find(stack.begin(), stack.end(), screen), stack.end());
             };
         }},
        {"deleting a comment on the detail",
         [this]() -> std::function<void()> {
             // Clears the icon's comments so the new one is the only row, which ownCommentDelete
             // reads at row 0.
             store->execute("DELETE FROM comments WHERE item_id = ?", {kThirdIcon});
             addComment(kThirdIcon, kAki, "Mine", 60);
             logIn(kAki);
             auto screen = open(kThirdIcon);
             EXPECT_TRUE(tapAndSettle(ownCommentDelete(*screen)));
             EXPECT_TRUE(driver::pressAlertButton("Yes"));
             return [] { EXPECT_EQ(alertMessage(), "Transaction has completed."); };
         }},
        {"posting on the list",
         [this]() -> std::function<void()> {
             logIn(kAki);
             // Removes the flag first, so finding it set later shows that this post's reply set
             // it.
             kit::UserDefaults::standard().removeObjectForKey("isNeedIconReload");
             auto list = openList(0, kThirdIcon, true);
             EXPECT_TRUE(driver::type(driver::Element(list->commentTextField()), "Hello"));
             EXPECT_TRUE(driver::tap(driver::byText("Send")));
             return [list] {
                 EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("isNeedIconReload"));
                 EXPECT_EQ(list->commentTextField()->text(), "");
                 // The loading view counts as gone when it is hidden or fully transparent.
                 EXPECT_TRUE(list->LoadView()->isHidden() || list->LoadView()->alpha() == 0);
             };
         }},
        {"deleting on the list",
         [this]() -> std::function<void()> {
             // Clears the list the same way, so the own comment is its first cell.
             store->execute("DELETE FROM comments WHERE item_id = ?", {kThirdIcon});
             logIn(kDemo);
             addListComment(kThirdIcon, kDemo, "Mine", 100);
             auto list = openList(0, kThirdIcon);
             auto own = std::dynamic_pointer_cast<MyCommentCell>(cellAt(*list, 0));
             EXPECT_TRUE(own && tapAndSettle(own->trash_btn()));
             EXPECT_TRUE(driver::pressAlertButton("Yes"));
             return [list] {
                 EXPECT_EQ(alertMessage(), "Transaction has completed.");
                 EXPECT_TRUE(list->LoadView()->isHidden() || list->LoadView()->alpha() == 0);
             };
         }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        const auto applied = action.start();
        // Switches to the second tab while the request is still out, then lets the reply arrive
        // and a second pass.
        ASSERT_TRUE(driver::selectTab(1));
        ASSERT_TRUE(driver::runUntilIdle());
        ASSERT_TRUE(driver::wait(1));
        // The checks run while the second tab is still shown.
        applied();
        // Clears alerts, goes back to the first tab and pops to its root, so the next case starts
        // from there.
        dismissAlerts();
        ASSERT_TRUE(driver::selectTab(0));
        ASSERT_TRUE(driver::runUntilIdle());
        navigation()->popToRootViewController(false);
        ASSERT_TRUE(driver::runUntilIdle());
    }
}

}  // namespace
}  // namespace detailtest
