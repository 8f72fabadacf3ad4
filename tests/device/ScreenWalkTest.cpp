// Every screen a person reaches in the shell, pushed and presented ones too: each enabled control of
// its content can be scrolled into view and is then within a finger's reach (driver/ControlWalk.h).
#include "ScreenWalk.h"

#include <gtest/gtest.h>

#include <regex>

#include "driver/FrontScreen.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"

namespace device {
namespace {

// The session's steps, each a shell command line; the front screen is walked after every step that
// brings a screen (by class and title) not walked yet. Two parts, each from the launch: a guest's
// and the signed-in browsing (handles are numbered as views are made: these steps keep theirs),
// then the short-cut set-up, the networks' composers, the posting rules and the profile editor.
const std::vector<std::string> kBrowsingSteps{
    "dump",
    "tap All", "tap #1", "back", "back",
    "tap Wallpapers", "tap All", "tap #1", "tap #207", "tap Close", "back", "back",
    "tap Stamps", "tap #3", "back",
    "row 1 0", "row 0 0", "back", "back",
    "tap Sign up", "tap Agree", "tap \"Sign up with Tavelin account\"", "type \"Mail address\" walker@tavelin.test",
    "type Password walk1234", "type \"Password (confirm)\" walk1234", "tap Next",
    "tap Gender", "tap OK", "tap Country", "tap OK", "back", "back", "back",
    "tap Login", "tap \"Forgot your password?\"", "back",
    "type \"Mail address\" demo@tavelin.test", "type \"Password\" demo1234", "tap Login", "alert OK",
    "tab 1", "tab 3", "tab Mypage", "tap Close", "tap Settings", "tap Close", "row 3 1", "back", "row 5 0", "back",
    "row 2 1", "back", "row 2 2", "back", "row 6 2", "tap Inquiry", "row 0 0", "back", "tap Cancel", "back", "back",
    "tab 0", "tap Close", "tap #3", "tap Close", "tap #203", "back", "tap #202", "back", "back",
    "tab 2", "tab Mypage",
    // The rankings and the promoted apps (the Top's "All" buttons, by handle or tag), another user's
    // page (the second banner) and its lists, a piece of news, the own page's list.
    "tab 0", "tap Icons", "tap @171", "back", "tap @61", "back", "tap Wallpapers", "tap @143", "back",
    "tap Stamps", "tap @128", "back", "tap Icons", "tap #1", "tap Close", "tap \"View more\"", "back", "tap 5", "back", "back",
    "scroll 300", "tap #16", "back", "scroll -300",
    "tab News", "row 0 0", "back", "tab Mypage", "tap \"View more\"", "back",
    // The posting tab's rules, visited above, agreed to.
    "tab 2", "load finish", "tap Agree",
};

const std::vector<std::string> kSharingSteps = signedIn({
    // An icon's short-cut set-up and each kind of target.
    "tab 0", "tap All", "tap #1", "tap Close", "tap \"Set up link\"", "tap Close", "row 1 0", "back", "row 1 1", "back", "row 1 2", "back",
    "row 1 3", "alert 0", "back", "row 1 4", "back", "back", "back", "back",
    // Tencent Weibo and Twitter linked in the settings, then an icon shared to each: the composers and
    // the Weibo composer's pickers.
    "tab Mypage", "tap Close", "tap Settings", "tap Close", "row 1 2", "alert Yes", "signin tencent ok 3999 demo_qq qq-demo", "row 1 0",
    "alert Yes", "page", "submit allow", "wait 2", "back",
    "tab 0", "tap All", "tap #1", "tap \"Share this image\"", "alert Twitter", "back",
    "tap \"Share this image\"", "alert 2", "tap #523", "tap #25", "tap #524", "tap Cancel", "tap Cancel",
    "back", "back",
    // The posting tab's rules, read and agreed to, lay over its first screen until then.
    "tab 2", "load finish", "tap Agree", "tab Mypage",
});

// In the profile editor (opened by its Edit button): each picker raised.
const std::vector<std::string> kEditorSteps{"tap Gender", "tap OK", "tap Country", "tap OK"};

// The own page's Edit button, which shows only a picture.
std::shared_ptr<kit::View> editButton() {
    for (const auto& element : kit::driver::FrontScreen::current().elements()) {
        kit::Dict described;
        if (element.view && !element.isItem()) element.view->describe(described);
        if (described["background"].stringValue() == "mypage_edit_button.png") return element.view;
    }
    return nullptr;
}

// Each part of the walk is a suite of its own, with its own time limit.
class ScreenWalkSessionTest : public ScreenWalkTest {
protected:
    void SetUp() override {
        walkedAgainAfter = {"tap Agree", "tap Gender", "tap Country"};
        ScreenWalkTest::SetUp();
    }

    // A title is a text, never a string key of the application's table ("AAMFeedbackTitle").
    void expectTitlesAreTexts() {
        const std::regex key(R"re(.* "[A-Za-z]*[a-z][A-Z][A-Za-z]*".*)re");
        for (const auto& screen : walked) EXPECT_FALSE(std::regex_match(screen, key)) << screen;
        std::string list;
        for (const auto& screen : walked) list += "\n  " + screen;
        RecordProperty("walked", list);
    }
};

class ScreenWalkBrowsingTest : public ScreenWalkSessionTest {};

TEST_F(ScreenWalkBrowsingTest, EveryControlOfEveryScreenIsWithinReach) {
    run(kBrowsingSteps);
    EXPECT_TRUE(walkedOne("MemberRegistrationSecondViewController")) << "the sign-up's profile step";
    EXPECT_GE(walked.size(), 41u);
    expectTitlesAreTexts();
}

class ScreenWalkSharingTest : public ScreenWalkSessionTest {};

TEST_F(ScreenWalkSharingTest, EveryControlOfEveryScreenIsWithinReach) {
    run(kSharingSteps);
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(editButton())));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    walkFront("tap the Edit button");
    run(kEditorSteps);
    EXPECT_TRUE(walkedOne("MyPageEditViewController")) << "the last step opens the profile editor";
    EXPECT_GE(walked.size(), 22u);
    expectTitlesAreTexts();
}

}  // namespace
}  // namespace device
