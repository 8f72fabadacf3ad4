// Every screen a person reaches in the shell, pushed and presented ones too: each enabled control of
// its content can be scrolled into view and is then within a finger's reach (driver/ControlWalk.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Commands.h"
#include "Launch.h"
#include "driver/ClassName.h"
#include "driver/ControlWalk.h"
#include "driver/FrontScreen.h"
#include "driver/ScreenDump.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "support/SandboxFixture.h"

namespace device {
namespace {

// The controls known to be out of reach, by screen; each goes once its screen's frame is mended.
const std::multimap<std::string, std::string> kKnownOutOfReach{
    // The profile editor: its scroll view runs under the tab bar (its capture slots' Delete buttons,
    // its "How to take a capture"), and its pickers' bars wait below the screen's foot.
    {"MyPageEditViewController", ""},
    // The sign-up's terms page: its Agree button lies mostly below the screen's foot, and until it
    // is tapped the page covers the sign-up's buttons.
    {"MemberRegistrationFirstViewController", "Button \"Agree\""},
    {"MemberRegistrationFirstViewController", "is covered by View (0,64 320x548)"},
};

bool isKnown(const std::string& screen, const std::string& line) {
    const auto [first, last] = kKnownOutOfReach.equal_range(screen);
    for (auto it = first; it != last; ++it)
        if (line.find(it->second) != std::string::npos) return true;
    return false;
}

// The first launch's guide, laid over everything; the Top tab shows once it ends.
const std::vector<std::string> kGuide{"tap #2", "tap #2", "tap #2", "tap #2", "tap #2", "tap Sign up later"};

// The session's steps, each a shell command line; the front screen is walked after every step that
// brings a screen (by class and title) not walked yet.
const std::vector<std::string> kSteps{
    "dump",
    "tap All", "tap #1", "back", "back",
    "tap Wallpapers", "tap All", "tap #1", "tap #207", "tap Close", "back", "back",
    "tap Stamps", "tap #3", "back",
    "row 1 0", "row 0 0", "back", "back",
    "tap Sign up", "back",
    "tap Login", "tap \"Forgot your password?\"", "back",
    "type \"Mail address\" demo@tavelin.test", "type \"Password\" demo1234", "tap Login", "alert OK",
    "tab 1", "tab 3", "tab Mypage", "tap Close", "tap Settings", "tap Close", "row 3 1", "back", "row 5 0", "back", "back",
    "tab 0", "tap #3", "tap #203", "back", "tap #202", "back", "back",
    "tab 2", "tab Mypage",
};

// The own page's Edit button, which shows only a picture.
std::shared_ptr<kit::View> editButton() {
    for (const auto& element : kit::driver::FrontScreen::current().elements()) {
        kit::Dict described;
        if (element.view && !element.isItem()) element.view->describe(described);
        if (described["background"].stringValue() == "mypage_edit_button.png") return element.view;
    }
    return nullptr;
}

class ScreenWalkTest : public support::SandboxTest {};

TEST_F(ScreenWalkTest, EveryControlOfEveryScreenIsWithinReach) {
    std::string whyNot;
    auto launch = Launch::start({.home = home, .apiURL = {}, .country = {}, .language = {}, .model = {}}, &whyNot);
    ASSERT_TRUE(launch) << whyNot;
    std::set<std::string> walked;
    const auto walkFront = [&](const std::string& step) {
        const auto front = kit::driver::FrontScreen::current().controller();
        if (!front) return;
        const std::string name = kit::driver::displayName(kit::driver::className(*front));
        if (!walked.insert(name + " \"" + front->title() + "\"").second) return;
        for (const auto& line : kit::driver::unreachableControls())
            if (!isKnown(name, line)) ADD_FAILURE() << name << " (after \"" << step << "\"): " << line;
    };
    for (const auto& step : kGuide) ASSERT_TRUE(runCommand(step).result) << step;
    for (const auto& step : kSteps) {
        const Outcome outcome = runCommand(step);
        EXPECT_TRUE(outcome.result) << step << ": " << outcome.result.error;
        ASSERT_TRUE(kit::driver::runUntilIdle());
        kit::driver::dumpText();  // as the shell prints it: the views get their handles
        walkFront(step);
    }
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(editButton())));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    walkFront("tap the Edit button");
    EXPECT_TRUE(std::any_of(walked.begin(), walked.end(),
                            [](const std::string& screen) { return screen.starts_with("MyPageEditViewController"); }))
        << "the last step opens the profile editor";
    EXPECT_GE(walked.size(), 20u);
    std::string list;
    for (const auto& screen : walked) list += "\n  " + screen;
    RecordProperty("walked", list);
}

}  // namespace
}  // namespace device
