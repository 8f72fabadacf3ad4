/*
 * Tests the action sheet: how its buttons are ordered and indexed, how it is shown in a view or
 * from a tab bar, and which delegate calls a press makes. Sheets share their shown list with
 * alerts through ChoiceView, which TearDown resets so that sheets shown in one test do not carry
 * into the next. The recording delegate writes each call as text, so a test can compare the whole
 * sequence at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/SandboxFixture.h"
#include "ui/ActionSheet.h"
#include "ui/Window.h"

namespace {

using kit::ActionSheet;

// Each call is written with its index; the clicked call also records the sheet's tag, showing
// which sheet reached it.
struct RecordingSheetDelegate : kit::ActionSheetDelegate {
    std::vector<std::string> calls;
    void actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) override {
        calls.push_back("clicked " + std::to_string(index) + " tag " + std::to_string(sheet.tag()));
    }
    void actionSheetWillDismissWithButtonIndex(ActionSheet&, int index) override {
        calls.push_back("will " + std::to_string(index));
    }
    void actionSheetDidDismissWithButtonIndex(ActionSheet&, int index) override {
        calls.push_back("did " + std::to_string(index));
    }
};

class ActionSheetTest : public support::SandboxTest {
protected:
    void TearDown() override {
        // Reset before the base teardown, so the shared shown list starts empty for the next test.
        kit::ChoiceView::resetShown();
        support::SandboxTest::TearDown();
    }
    std::shared_ptr<RecordingSheetDelegate> delegate = std::make_shared<RecordingSheetDelegate>();
};

struct OrderCase {
    std::optional<std::string> cancel;
    std::optional<std::string> destructive;
    std::vector<std::string> others;
    std::vector<std::string> expected;
    int cancelIndex;
    int destructiveIndex;
};

TEST_F(ActionSheetTest, DestructiveFirstThenOthersThenCancelLast) {
    // Buttons are ordered destructive first, then the others as given, then cancel, whatever the
    // argument order, and an absent title leaves its index at -1. In the third case, for example,
    // destructive gets 0 and cancel gets 1.
    const std::vector<OrderCase> cases{
        {"Cancel", std::nullopt, {"Take a picture", "Choose from library"},
         {"Take a picture", "Choose from library", "Cancel"}, 2, -1},
        {"Cancel", std::nullopt, {"Twitter", "Facebook", "LINE", "Mail"},
         {"Twitter", "Facebook", "LINE", "Mail", "Cancel"}, 4, -1},
        {"取消", "清除超出文字", {}, {"清除超出文字", "取消"}, 1, 0},
        {"Cancel", "Delete", {"Edit"}, {"Delete", "Edit", "Cancel"}, 2, 0},
        {std::nullopt, std::nullopt, {"A"}, {"A"}, -1, -1},
    };
    for (const auto& c : cases) {
        auto sheet = ActionSheet::create("", {}, c.cancel, c.destructive, c.others);
        std::vector<std::string> titles;
        for (int i = 0; i < sheet->numberOfButtons(); ++i) titles.push_back(sheet->buttonTitleAtIndex(i));
        EXPECT_EQ(titles, c.expected);
        EXPECT_EQ(sheet->cancelButtonIndex(), c.cancelIndex);
        EXPECT_EQ(sheet->destructiveButtonIndex(), c.destructiveIndex);
    }
}

TEST_F(ActionSheetTest, IndexesMayBeSetAgain) {
    auto sheet = ActionSheet::create("Too long", {}, std::nullopt, std::nullopt, {"Trim", "Cancel"});
    // Setting the indexes after creation points them at existing buttons without adding any.
    // addButtonWithTitle appends at the end and returns the new index, 2 here.
    sheet->setCancelButtonIndex(1);
    sheet->setDestructiveButtonIndex(0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 1);
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->addButtonWithTitle("More"), 2);
    kit::Dict out;
    // describe fills the dictionary, reporting the destructive index and all three buttons.
    sheet->describe(out);
    EXPECT_EQ(out["destructive"].intValue(), 0);
    EXPECT_EQ(out["buttons"].count(), 3u);
}

TEST_F(ActionSheetTest, ShownInAViewAndPressedByTitle) {
    auto window = kit::Window::create(kit::Rect(0, 0, 320, 480));
    auto sheet = ActionSheet::create("", delegate, "Cancel", std::nullopt, {"Block this user.", "Report this user."});
    sheet->setTag(1);
    sheet->showInView(window);
    EXPECT_EQ(sheet->superview(), window);
    // The sheet is laid out flush with the bottom of the view and as wide as it.
    EXPECT_DOUBLE_EQ(sheet->frame().maxY(), 480);
    EXPECT_DOUBLE_EQ(sheet->frame().width(), 320);
    ASSERT_EQ(ActionSheet::shownSheets().size(), 1u);

    EXPECT_TRUE(sheet->pressButton("Report this user."));
    // A press by title reports that title's index, 1 here, as clicked, then will, then did. The
    // sheet then leaves both the view and the shown list.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"clicked 1 tag 1", "will 1", "did 1"}));
    EXPECT_TRUE(ActionSheet::shownSheets().empty());
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(ActionSheetTest, ShownFromATabBarGoesIntoItsWindow) {
    auto window = kit::Window::create(kit::Rect(0, 0, 320, 480));
    auto tabBar = kit::View::create(kit::Rect(0, 431, 320, 49));
    window->addSubview(tabBar);
    auto sheet = ActionSheet::create("", delegate, "Cancel", std::nullopt, {"A"});
    // The sheet goes into the tab bar's window, not into the tab bar itself.
    sheet->showFromTabBar(tabBar);
    EXPECT_EQ(sheet->superview(), window);
    EXPECT_TRUE(sheet->pressButton(sheet->cancelButtonIndex()));
    // Cancel is index 1, after the single other button, and the tag defaults to 0.
    EXPECT_EQ(delegate->calls.front(), "clicked 1 tag 0");
}

TEST_F(ActionSheetTest, AlertsAndSheetsShareOneFrontToBackList) {
    auto sheet = ActionSheet::create("", {}, "Cancel");
    // A null view still adds the sheet to the shared shown list, at the back.
    sheet->showInView(nullptr);
    EXPECT_EQ(kit::ChoiceView::shown().size(), 1u);
    EXPECT_EQ(kit::ChoiceView::shown().back(), sheet);
}

TEST_F(ActionSheetTest, AnExpiredDelegateIsNotCalled) {
    // The delegate is a temporary that dies once create returns. delegate() reads null afterwards,
    // and the press still succeeds and hides the sheet.
    auto sheet = ActionSheet::create("", std::make_shared<RecordingSheetDelegate>(), "Cancel", std::nullopt, {"A"});
    sheet->showInView(nullptr);
    EXPECT_EQ(sheet->delegate(), nullptr);
    EXPECT_TRUE(sheet->pressButton("A"));
    EXPECT_FALSE(sheet->isVisible());
}

}  // namespace
