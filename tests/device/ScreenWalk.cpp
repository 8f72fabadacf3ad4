#include "ScreenWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "Commands.h"
#include "driver/ClassName.h"
#include "driver/ControlWalk.h"
#include "driver/FrontScreen.h"
#include "driver/Scrolling.h"
#include "driver/ScreenDump.h"
#include "driver/Waiting.h"
#include "support/TextContrast.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ScreenDrawing.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/TextField.h"

namespace device {
namespace {

// The first launch's guide, laid over everything; the Top tab shows once it ends.
const std::vector<std::string> kGuide{"tap #2", "tap #2", "tap #2", "tap #2", "tap #2", "tap Sign up later"};

bool usable(const kit::View& view) { return !view.isHidden() && view.alpha() > 0 && view.isUserInteractionEnabled(); }

void gatherButtons(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::Button>>& out) {
    if (!usable(*view)) return;
    if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->isEnabled()) out.push_back(button);
    for (const auto& subview : view->subviews()) gatherButtons(subview, out);
}

// The buttons of the covers over the content under `view` (lists and what they scroll are content).
void gatherCoverButtons(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::Button>>& out) {
    if (!usable(*view) || std::dynamic_pointer_cast<kit::ScrollView>(view) || std::dynamic_pointer_cast<kit::Control>(view))
        return;
    if (const double dim = view->backgroundColor().alpha; dim > 0 && dim < 1) {
        const auto before = out.size();
        for (const auto& subview : view->subviews()) gatherButtons(subview, out);
        if (out.size() > before) return;
    }
    for (const auto& subview : view->subviews()) gatherCoverButtons(subview, out);
}

void gatherScrollViews(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::ScrollView>>& out) {
    if (auto list = std::dynamic_pointer_cast<kit::ScrollView>(view)) out.push_back(list);
    for (const auto& subview : view->subviews()) gatherScrollViews(subview, out);
}

// The text a control shows and its colour: a button's title, a field's typed text.
struct ShownText {
    std::string text;
    kit::Color colour;
};

std::optional<ShownText> shownText(const kit::Control& control) {
    if (const auto* button = dynamic_cast<const kit::Button*>(&control); button && !button->currentTitle().empty())
        return ShownText{button->currentTitle(), button->currentTitleColor()};
    if (const auto* field = dynamic_cast<const kit::TextField*>(&control); field && !field->text().empty())
        return ShownText{field->text(), field->textColor()};
    return std::nullopt;
}

void gatherTexts(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::Control>>& out) {
    if (!usable(*view)) return;
    if (auto control = std::dynamic_pointer_cast<kit::Control>(view); control && control->isEnabled() && shownText(*control))
        out.push_back(control);
    for (const auto& subview : view->subviews()) gatherTexts(subview, out);
}

}  // namespace

std::vector<std::string> unreadableControls() {
    constexpr double kScale = 2;  // the device's: a glyph's stems fill whole pixels
    std::vector<std::string> out;
    const auto front = kit::driver::FrontScreen::current().controller();
    if (!front || !front->isViewLoaded()) return out;
    std::vector<std::shared_ptr<kit::ScrollView>> lists;
    gatherScrollViews(front->view(), lists);
    std::vector<kit::Point> kept, drawnAt;
    for (const auto& list : lists) kept.push_back(list->contentOffset());
    std::vector<std::shared_ptr<kit::Control>> controls;
    gatherTexts(front->view(), controls);
    std::shared_ptr<const kit::Image> picture;
    for (const auto& control : controls) {
        if (!kit::driver::bringWithinReach(kit::driver::Element(control))) continue;  // the reach walk says why
        const auto visible = kit::driver::FrontScreen::current().visibleRect(*control);
        if (!visible) continue;
        std::vector<kit::Point> offsets;
        for (const auto& list : lists) offsets.push_back(list->contentOffset());
        if (!picture || offsets != drawnAt) {
            picture = kit::drawScreen(kScale);
            drawnAt = offsets;
        }
        const kit::Rect area(visible->x() * kScale, visible->y() * kScale, visible->width() * kScale,
                             visible->height() * kScale);
        const auto [text, colour] = *shownText(*control);
        if (const auto why = support::whyUnreadable(*picture, area, colour); !why.empty())
            out.push_back(kit::driver::displayName(kit::driver::className(*control)) + " \"" + text + "\": " + why);
    }
    for (std::size_t i = 0; i < lists.size(); ++i) lists[i]->setContentOffset(kept[i]);
    return out;
}

void ScreenWalkTest::SetUp() {
    support::SandboxTest::SetUp();
    std::string whyNot;
    launch_ = Launch::start({.home = home, .apiURL = {}, .country = {}, .language = language, .model = {}}, &whyNot);
    ASSERT_TRUE(launch_) << whyNot;
    for (const auto& step : kGuide) ASSERT_TRUE(runCommand(step).result) << step;
}

void ScreenWalkTest::TearDown() {
    for (const auto& [screen, step] : underCover_)
        ADD_FAILURE() << screen << " (after \"" << step << "\") was left under its cover, never walked";
    support::SandboxTest::TearDown();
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
    const std::string named = name + " \"" + front->title() + "\"";
    const std::string again = walkedAgainAfter.contains(step) ? " after " + step : "";
    if (walked.contains(named + again)) return;
    if (front->isViewLoaded()) {
        std::vector<std::shared_ptr<kit::Button>> cover;
        gatherCoverButtons(front->view(), cover);
        for (const auto& button : cover)
            if (auto reached = kit::driver::bringWithinReach(kit::driver::Element(button)); !reached)
                ADD_FAILURE() << name << " (after \"" << step << "\"), its cover: " << reached.error;
        if (!cover.empty()) {
            // Raised by a step that walks again a screen walked before, its buttons are what there is
            // to walk; else the screen waits for the cover to go.
            const bool walkedBefore = !again.empty() && std::any_of(walked.begin(), walked.end(), [&](const auto& w) {
                return w == named || w.starts_with(named + " after ");
            });
            if (walkedBefore) walked.insert(named + again);
            else underCover_.emplace(named, step);
            return;
        }
    }
    walked.insert(named + again);
    underCover_.erase(named);
    const auto covered = [&](const std::string& line) {
        return again.empty() && std::any_of(covers.begin(), covers.end(), [&](const Cover& cover) {
                   return cover.screen == name && line.ends_with(cover.covering);
               });
    };
    for (const auto& line : kit::driver::unreachableControls())
        if (!covered(line)) ADD_FAILURE() << name << " (after \"" << step << "\"): " << line;
    for (const auto& line : unreadableControls()) ADD_FAILURE() << name << " (after \"" << step << "\"): " << line;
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
