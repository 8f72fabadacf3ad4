#include "ScreenWalk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Commands.h"
#include "driver/ClassName.h"
#include "driver/ControlWalk.h"
#include "driver/FrontScreen.h"
#include "driver/ScreenDump.h"
#include "driver/Waiting.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/Animation.h"

namespace device {
namespace {

// The first launch's guide, laid over everything; the Top tab shows once it ends.
const std::vector<std::string> kGuide{"tap #2", "tap #2", "tap #2", "tap #2", "tap #2", "tap Sign up later"};

}  // namespace

void ScreenWalkTest::SetUp() {
    support::SandboxTest::SetUp();
    std::string whyNot;
    launch_ = Launch::start({.home = home, .apiURL = {}, .country = {}, .language = language, .model = {}}, &whyNot);
    ASSERT_TRUE(launch_) << whyNot;
    for (const auto& step : kGuide) ASSERT_TRUE(runCommand(step).result) << step;
}

void ScreenWalkTest::run(const std::vector<std::string>& steps) {
    for (const auto& step : steps) {
        const Outcome outcome = runCommand(step);
        EXPECT_TRUE(outcome.result) << step << ": " << outcome.result.error;
        ASSERT_TRUE(kit::driver::runUntilIdle());
        kit::finishAnimations();  // a person's next step comes after they end
        kit::driver::dumpText();  // as the shell prints it: the views get their handles
        walkFront(step);
    }
}

void ScreenWalkTest::walkFront(const std::string& step) {
    const auto front = kit::driver::FrontScreen::current().controller();
    if (!front) return;
    const std::string name = kit::driver::displayName(kit::driver::className(*front));
    const std::string again = walkedAgainAfter.contains(step) ? " after " + step : "";
    if (!walked.insert(name + " \"" + front->title() + "\"" + again).second) return;
    const auto covered = [&](const std::string& line) {
        return again.empty() && std::any_of(overlays.begin(), overlays.end(), [&](const Overlay& overlay) {
                   return overlay.screen == name && line.ends_with(overlay.covering);
               });
    };
    for (const auto& line : kit::driver::unreachableControls())
        if (!covered(line)) ADD_FAILURE() << name << " (after \"" << step << "\"): " << line;
    // A list that runs on under the tab bar hides its last rows there, however far it scrolls.
    const auto screen = kit::driver::FrontScreen::current();
    const auto tabs = screen.tabs();
    const auto bar = tabs ? tabs->tabBar() : nullptr;
    if (!bar || !screen.isOnScreen(*bar) || !front->isViewLoaded()) return;
    const double barTop = bar->convertRectToWindow(bar->bounds()).minY();
    for (const auto& view : front->view()->subviews())
        if (const auto list = std::dynamic_pointer_cast<kit::ScrollView>(view); list && screen.isOnScreen(*list))
            if (const double end = list->convertRectToWindow(list->bounds()).maxY(); end > barTop)
                ADD_FAILURE() << name << " (after \"" << step << "\"): a list ends at " << end
                              << ", under the tab bar (" << barTop << ")";
}

bool ScreenWalkTest::walkedOne(const std::string& screenClass) const {
    return std::any_of(walked.begin(), walked.end(),
                       [&](const std::string& screen) { return screen.starts_with(screenClass + " "); });
}

}  // namespace device
