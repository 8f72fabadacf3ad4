#include "ScreenWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Commands.h"
#include "driver/ClassName.h"
#include "driver/ControlWalk.h"
#include "driver/FrontScreen.h"
#include "driver/Scrolling.h"
#include "driver/ScreenDump.h"
#include "driver/Waiting.h"
#include "home/FirstNavigationView.h"
#include "support/TextContrast.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/HitTest.h"
#include "ui/Image.h"
#include "ui/ScreenDrawing.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace device {
namespace {

// The first launch's guide, laid over everything; the Top tab shows once it ends.
const std::vector<std::string> kGuide{"tap #2", "tap #2", "tap #2", "tap #2", "tap #2", "tap Sign up later"};

void gatherButtons(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::Button>>& out) {
    if (!kit::letsTouchesIn(*view)) return;
    if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->isEnabled()) out.push_back(button);
    for (const auto& subview : view->subviews()) gatherButtons(subview, out);
}

void gatherScrollViews(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::ScrollView>>& out) {
    if (auto list = std::dynamic_pointer_cast<kit::ScrollView>(view)) out.push_back(list);
    for (const auto& subview : view->subviews()) gatherScrollViews(subview, out);
}

void gatherControls(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::Control>>& out) {
    if (!kit::letsTouchesIn(*view)) return;
    if (auto control = std::dynamic_pointer_cast<kit::Control>(view); control && control->isEnabled()) out.push_back(control);
    for (const auto& subview : view->subviews()) gatherControls(subview, out);
}

// The scroll views under a view, put back where they were when this goes.
class ScrollViewsKept {
public:
    explicit ScrollViewsKept(const std::shared_ptr<kit::View>& view) {
        gatherScrollViews(view, lists_);
        for (const auto& list : lists_) kept_.push_back(list->contentOffset());
    }
    ~ScrollViewsKept() {
        for (std::size_t i = 0; i < lists_.size(); ++i) lists_[i]->setContentOffset(kept_[i]);
    }
    ScrollViewsKept(const ScrollViewsKept&) = delete;
    ScrollViewsKept& operator=(const ScrollViewsKept&) = delete;

    std::vector<kit::Point> offsets() const {
        std::vector<kit::Point> out;
        for (const auto& list : lists_) out.push_back(list->contentOffset());
        return out;
    }

private:
    std::vector<std::shared_ptr<kit::ScrollView>> lists_;
    std::vector<kit::Point> kept_;
};

// The covers over `content`: the views of it, other than controls, that the driver finds laid over
// some of its controls, leaving a finger no room on them however far they scroll
// (driver/Covering.h).
std::vector<std::shared_ptr<kit::View>> coversOver(const std::shared_ptr<kit::View>& content) {
    const ScrollViewsKept kept(content);
    std::vector<std::shared_ptr<kit::Control>> controls;
    gatherControls(content, controls);
    std::vector<std::shared_ptr<kit::View>> covers;
    for (const auto& control : controls) {
        if (kit::driver::bringWithinReach(kit::driver::Element(control))) continue;
        for (const auto& over : kit::driver::FrontScreen::current().coversOver(*control))
            if (over->isDescendantOf(content.get()) && !std::dynamic_pointer_cast<kit::Control>(over) &&
                std::find(covers.begin(), covers.end(), over) == covers.end())
                covers.push_back(over);
    }
    return covers;
}

// The text a view shows and its colour: a label's, an enabled control's (a button's title, a
// field's typed text) or a text view's; not a placeholder.
struct ShownText {
    std::string text;
    kit::Color colour;
};

std::optional<ShownText> shownText(const kit::View& view) {
    if (const auto* label = dynamic_cast<const kit::Label*>(&view); label && !label->text().empty())
        return ShownText{label->text(), label->textColor()};
    if (const auto* textView = dynamic_cast<const kit::TextView*>(&view); textView && !textView->text().empty())
        return ShownText{textView->text(), textView->textColor()};
    const auto* control = dynamic_cast<const kit::Control*>(&view);
    if (!control || !control->isEnabled()) return std::nullopt;
    if (const auto* button = dynamic_cast<const kit::Button*>(control); button && !button->currentTitle().empty())
        return ShownText{button->currentTitle(), button->currentTitleColor()};
    if (const auto* field = dynamic_cast<const kit::TextField*>(control); field && !field->text().empty())
        return ShownText{field->text(), field->textColor()};
    return std::nullopt;
}

// How a button looks: its kind, size, background and title colour.
std::string lookOf(const kit::Button& button) {
    const auto background = button.currentBackgroundImage();
    const kit::Color& title = button.currentTitleColor();
    char line[160];
    std::snprintf(line, sizeof line, "type %d, %gx%g, background \"%s\", title #%02X%02X%02X",
                  static_cast<int>(button.buttonType()), button.bounds().width(), button.bounds().height(),
                  background ? background->name().c_str() : "", static_cast<unsigned>(std::lround(title.red * 255)),
                  static_cast<unsigned>(std::lround(title.green * 255)), static_cast<unsigned>(std::lround(title.blue * 255)));
    return line;
}

void gatherTexts(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::View>>& out) {
    if (!view->isShown()) return;
    if (shownText(*view)) out.push_back(view);
    for (const auto& subview : view->subviews()) gatherTexts(subview, out);
}

// Whether the view lies wholly above the top of the content of the scroll view it is in: shown
// only while the content is pulled down (a pull-to-refresh header's texts).
bool aboveTheContent(const kit::View& view) {
    for (auto holder = view.superview(); holder; holder = holder->superview())
        if (const auto list = std::dynamic_pointer_cast<kit::ScrollView>(holder))
            return view.convertRectToWindow(view.bounds()).maxY() <= list->convertRectToWindow({}).y();
    return false;
}

}  // namespace

std::vector<std::string> unreadableTexts(const std::shared_ptr<kit::View>& root) {
    constexpr double kScale = 2;  // the device's: a glyph's stems fill whole pixels
    std::vector<std::string> out;
    const ScrollViewsKept lists(root);
    std::vector<kit::Point> drawnAt;
    std::vector<std::shared_ptr<kit::View>> texts;
    gatherTexts(root, texts);
    std::shared_ptr<const kit::Image> picture;
    for (const auto& view : texts) {
        // Each text is scrolled into view first, as a person reads it; a control out of reach is
        // the reach walk's to report, any other text is read wherever it then shows.
        if (!kit::driver::bringWithinReach(kit::driver::Element(view)) && std::dynamic_pointer_cast<kit::Control>(view))
            continue;
        if (!view->window()) continue;  // a list's row scrolled away while another was read
        const auto visible = kit::driver::FrontScreen::current().visibleRect(*view);
        const auto [text, colour] = *shownText(*view);
        const std::string named = kit::driver::displayName(kit::driver::className(*view)) + " \"" + text + "\": ";
        if (!visible || visible->width() < 1 || visible->height() < 1) {
            if (!aboveTheContent(*view)) out.push_back(named + "it is shown but lies where it cannot be seen");
            continue;
        }
        const auto offsets = lists.offsets();
        if (!picture || offsets != drawnAt) {
            picture = kit::drawScreen(kScale);
            drawnAt = offsets;
        }
        const kit::Rect area(visible->x() * kScale, visible->y() * kScale, visible->width() * kScale,
                             visible->height() * kScale);
        if (const auto why = support::whyUnreadable(*picture, area, colour); !why.empty()) out.push_back(named + why);
    }
    return out;
}

void ScreenWalkTest::SetUp() {
    support::SandboxTest::SetUp();
    std::string whyNot;
    launch_ = Launch::start({.home = home, .apiURL = {}, .country = {}, .language = language, .model = {}}, &whyNot);
    ASSERT_TRUE(launch_) << whyNot;
    // The guide lies over everything, its own texts read before it goes.
    const auto window = kit::driver::FrontScreen::current().window();
    const auto guide = std::dynamic_pointer_cast<FirstNavigationView>(window->subviews().back());
    ASSERT_TRUE(guide) << "the first launch's guide";
    for (const auto& line : unreadableTexts(guide)) ADD_FAILURE() << "the first launch's guide: " << line;
    for (const auto& step : kGuide) ASSERT_TRUE(runCommand(step).result) << step;
}

void ScreenWalkTest::TearDown() {
    for (const auto& [screen, step] : underCover_)
        ADD_FAILURE() << screen << " (after \"" << step << "\") was left under its cover, never walked";
    if (closeLooks_.size() > 1) {
        std::string looks;
        for (const auto& [look, screen] : closeLooks_) looks += "\n  " + look + " on " + screen;
        ADD_FAILURE() << "the covers' Close buttons differ:" << looks;
    }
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
        const auto covers = coversOver(front->view());
        std::vector<std::shared_ptr<kit::Button>> cover;
        for (const auto& view : covers) gatherButtons(view, cover);
        for (const auto& button : cover)
            if (auto reached = kit::driver::bringWithinReach(kit::driver::Element(button)); !reached)
                ADD_FAILURE() << name << " (after \"" << step << "\"), its cover: " << reached.error;
        for (const auto& view : covers)
            for (const auto& line : unreadableTexts(view))
                ADD_FAILURE() << name << " (after \"" << step << "\"), its cover: " << line;
        for (const auto& button : cover)
            if (button->currentTitle() == "Close") closeLooks_.emplace(lookOf(*button), name);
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
    for (const auto& line : kit::driver::unreachableControls()) ADD_FAILURE() << name << " (after \"" << step << "\"): " << line;
    if (front->isViewLoaded())
        for (const auto& line : unreadableTexts(front->view()))
            ADD_FAILURE() << name << " (after \"" << step << "\"): " << line;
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
