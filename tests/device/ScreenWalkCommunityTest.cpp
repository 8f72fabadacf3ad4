// The category grids and stamp lists, the comment list with its reply, keyboard and translation, the
// Feed, the recommended users, a user's likes, a message from the News tab and the error panel over
// a list, each walked as a person reaches it in the shell (ScreenWalk.h).
#include <gtest/gtest.h>

#include <utility>

#include "Commands.h"
#include "ScreenWalk.h"
#include "driver/ControlWalk.h"
#include "driver/Find.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/ScreenDrawing.h"
#include "support/PixelRange.h"

namespace device {
namespace {

class ScreenWalkCommunityTest : public ScreenWalkTest {};

// Icons, wallpapers and stamps: a category's grid, full and empty, with its weekly tab; the stamps
// of a tag and the Top's new stamps.
TEST_F(ScreenWalkCommunityTest, TheCategoryGridsAndStampListsAreWithinReach) {
    walkedAgainAfter = {"tap Weekly"};
    run({"row 1 0", "row 0 0", "tap Weekly", "back", "row 0 1", "tap Weekly", "back", "back", "scroll -2000",
         "tap Wallpapers", "row 1 0", "row 0 0", "tap Weekly", "back", "back", "scroll -2000",
         "tap Stamps", "row 1 1", "row 0 0", "back", "back", "scroll -2000", "tap All", "back"});
    for (const char* screen : {"CategoryIconListViewController", "CategoryWPListViewController", "StampListViewController"})
        EXPECT_TRUE(walkedOne(screen)) << screen;
}

// The comment list of a Feed row, with a reply and with a new comment being written, and the
// translation page a row's Translate button opens. While the box is open over the list and the
// keyboard is raised, only the rows and the box's opener lie under them: scrolling closes both.
TEST_F(ScreenWalkCommunityTest, TheCommentListWithItsReplyKeyboardAndTranslationIsWithinReach) {
    run(signedIn({"tab 1", "tap 5"}));  // the comment button of the first row
    for (const char* open : {"tap Reply", "tap \"Write a comment\""}) {
        SCOPED_TRACE(open);
        ASSERT_TRUE(runCommand(open).result);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        kit::finishAnimations();
        for (const auto& line : kit::driver::unreachableControls()) {
            const bool underTheBox = line.ends_with("is covered by View in IconCommentListViewController (0,64 320x170)");
            const bool underTheKeyboard = line.ends_with("is covered by the keyboard");
            EXPECT_TRUE((line.starts_with("row ") || line.starts_with("Button \"Write a comment\"")) &&
                        (underTheBox || underTheKeyboard))
                << line;
        }
        run({"tap Cancel"});  // the box's own buttons are within reach
    }
    run({"tap Translate", "alert OK", "page", "tap Close", "back"});
    for (const char* screen : {"IconCommentListViewController", "CommentTranslateViewController"})
        EXPECT_TRUE(walkedOne(screen)) << screen;
}

// The Feed and the recommended users it offers, a user's likes by kind, a message from the News tab.
TEST_F(ScreenWalkCommunityTest, TheFeedLikesRecommendedUsersAndAMessageAreWithinReach) {
    walkedAgainAfter = {"tap Wallpapers", "tap Stamp"};
    run(signedIn({"tab 1", "tap \"Recommended user\"", "tap Done", "tap @4", "tap Close", "tap @7", "tap Wallpapers",
                  "tap Stamp", "back", "back", "tab News", "row 0 1", "back"}));
    for (const char* screen : {"FeedMainPageViewController", "RecommenUserPageViewController", "LikesListViewController",
                               "NewsMessagePageViewController"})
        EXPECT_TRUE(walkedOne(screen)) << screen;
}

// The darkest and the lightest green value of the screen's pixels over a view, at scale 1.
std::pair<int, int> greenRange(const kit::View& view) {
    return support::greenRange(*kit::drawScreen(1), view.convertRectToWindow(view.bounds()));
}

// The error panel a failed load of a list raises over it: Cancel and Reload read as light titles
// on dark buttons, and each is within reach.
TEST_F(ScreenWalkCommunityTest, TheErrorPanelOverAListIsWithinReach) {
    run(signedIn({"tab 1", "tap 5"}));  // the comment button of the first row
    for (const char* button : {"Cancel", "Reload"}) {
        SCOPED_TRACE(button);
        kit::Reachability::shared().setStatus(kit::NetworkStatus::NotReachable);
        run({"pull"});
        kit::Reachability::shared().setStatus(kit::NetworkStatus::ReachableViaWiFi);
        for (const char* title : {"Cancel", "Reload"}) {
            const auto view = kit::driver::findView<kit::Button>(kit::driver::byText(title));
            ASSERT_TRUE(view) << title;
            const auto [darkest, lightest] = greenRange(*view);
            EXPECT_GT(lightest, 200) << title;
            EXPECT_LT(darkest, 140) << title;
        }
        run({std::string("tap ") + button, "wait 2"});  // the pull's header is done two seconds on
        EXPECT_FALSE(kit::driver::find(kit::driver::byText("Communication failed.")).view);
    }
}

}  // namespace
}  // namespace device
