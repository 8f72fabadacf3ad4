/*
 * Tests the alert view: its button indexes, the shown list it shares with sheets, the delegate
 * calls made on a press or a dismissal in code, and its layout around a text field, a keyboard or
 * a long message. A press by index or by title takes the alert off screen first, then calls
 * clicked, will and did on the delegate; the recorder checks them in that order, and its onClick
 * hook lets a test act inside the clicked call. The shown list keeps each shown alert alive until
 * it is dismissed, and a key window, when there is one, receives the alert as a subview.
 * AlertLayoutTest makes a 320 by 568 key window and clears the first responder after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/SandboxFixture.h"
#include "ui/AlertView.h"
#include "ui/FirstResponder.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace {

using kit::AlertView;

struct RecordingAlertDelegate : kit::AlertViewDelegate {
    std::vector<std::string> calls;
    std::function<void(AlertView&, int)> onClick;

    void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
        // Recording visibility inside clicked shows that the alert is already off screen when
        // clicked runs.
        calls.push_back("clicked " + std::to_string(index) + " shown " + std::to_string(alert.isVisible()));
        // onClick runs inside the clicked call, before will and did, so a test can show another
        // alert or read fields there.
        if (onClick) onClick(alert, index);
    }
    void alertViewWillDismissWithButtonIndex(AlertView&, int index) override {
        calls.push_back("will " + std::to_string(index));
    }
    void alertViewDidDismissWithButtonIndex(AlertView&, int index) override {
        calls.push_back("did " + std::to_string(index));
    }
};

class AlertViewTest : public support::SandboxTest {
protected:
    void TearDown() override {
        kit::ChoiceView::resetShown();
        support::SandboxTest::TearDown();
    }
    std::shared_ptr<RecordingAlertDelegate> delegate = std::make_shared<RecordingAlertDelegate>();
};

struct IndexCase {
    std::optional<std::string> cancel;
    std::vector<std::string> others;
    std::vector<std::string> expectedButtons;
    int expectedCancel;
};

TEST_F(AlertViewTest, ButtonIndexesPutCancelFirstWhenThereIsOne) {
    // Cancel, when given, takes index 0 and the others follow; an empty title still makes a
    // button. An index outside the buttons, such as -1 or the count, reads as an empty title.
    const std::vector<IndexCase> cases{
        {"No", {"Yes"}, {"No", "Yes"}, 0},
        {"Cancel", {"Login"}, {"Cancel", "Login"}, 0},
        {"OK", {}, {"OK"}, 0},
        {std::nullopt, {"Yes"}, {"Yes"}, -1},
        {std::nullopt, {"A", "B"}, {"A", "B"}, -1},
        {"", {"Yes"}, {"", "Yes"}, 0},
    };
    for (const auto& c : cases) {
        auto alert = AlertView::create("Title", "Message", {}, c.cancel, c.others);
        ASSERT_EQ(alert->numberOfButtons(), static_cast<int>(c.expectedButtons.size()));
        for (int i = 0; i < alert->numberOfButtons(); ++i)
            EXPECT_EQ(alert->buttonTitleAtIndex(i), c.expectedButtons[static_cast<std::size_t>(i)]);
        EXPECT_EQ(alert->cancelButtonIndex(), c.expectedCancel);
        EXPECT_EQ(alert->buttonTitleAtIndex(alert->numberOfButtons()), "");
        EXPECT_EQ(alert->buttonTitleAtIndex(-1), "");
    }
    auto alert = AlertView::create("T", "M", {}, "Cancel");
    // A button added after creation is appended, and the cancel index stays at 0.
    EXPECT_EQ(alert->addButtonWithTitle("Later"), 1);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
}

TEST_F(AlertViewTest, PressingByTitleTakesItOffScreenThenTellsClickedWillDid) {
    auto window = kit::Window::create(kit::Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto alert = AlertView::create("Confirmation", "Safari will start up.", delegate, "No", {"Yes"});
    alert->setTag(3);
    alert->show();
    ASSERT_EQ(AlertView::shownAlerts().size(), 1u);
    // With a key window present, show adds the alert to it, where its tag can find it.
    EXPECT_EQ(alert->superview(), window);
    EXPECT_EQ(window->viewWithTag(3), alert);

    EXPECT_TRUE(alert->pressButton("Yes"));
    // Yes is index 1, since No is the cancel at 0, and clicked already sees the alert as not
    // shown.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"clicked 1 shown 0", "will 1", "did 1"}));
    EXPECT_TRUE(AlertView::shownAlerts().empty());
    EXPECT_EQ(alert->superview(), nullptr);
    // The alert has left the shown list, so a second press fails and calls nothing.
    EXPECT_FALSE(alert->pressButton("Yes"));  // no longer shown
    EXPECT_EQ(delegate->calls.size(), 3u);
}

TEST_F(AlertViewTest, ShownAlertsKeepOrderAndAnAlertShownFromClickedIsFrontMost) {
    auto first = AlertView::create("First", "", delegate, "OK");
    auto second = AlertView::create("Second", "", {}, "OK");
    first->show();
    second->show();
    second->show();  // showing twice changes nothing
    auto shown = AlertView::shownAlerts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back(), second);
    EXPECT_EQ(first->superview(), nullptr);  // no key window: the list alone

    auto third = AlertView::create("Third", "", {}, "OK");
    // third is shown from inside first's clicked call. first has already left the list by then, so
    // the list ends with second, then third at the front.
    delegate->onClick = [&](AlertView&, int) { third->show(); };
    EXPECT_TRUE(first->pressButton(0));
    shown = AlertView::shownAlerts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], second);
    EXPECT_EQ(shown[1], third);
}

TEST_F(AlertViewTest, DismissingInCodeTellsWillAndDidButNotClicked) {
    auto alert = AlertView::create("Busy", "", delegate, "OK");
    alert->show();
    // Dismissing in code skips clicked but still calls will and did with the given index.
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"will 0", "did 0"}));
    EXPECT_FALSE(alert->isVisible());
    alert->dismissWithClickedButtonIndex(0, false);  // not shown: nothing
    EXPECT_EQ(delegate->calls.size(), 2u);
}

TEST_F(AlertViewTest, WrongButtonsLeaveTheAlertShown) {
    auto alert = AlertView::create("T", "M", delegate, "Cancel", {"OK"});
    alert->show();
    // An index past the buttons, a negative index and an unknown title are each refused; the alert
    // stays shown and no delegate call is made.
    EXPECT_FALSE(alert->pressButton(2));
    EXPECT_FALSE(alert->pressButton(-1));
    EXPECT_FALSE(alert->pressButton("Nope"));
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(AlertViewTest, AnExpiredOrMissingDelegateIsNotCalled) {
    std::weak_ptr<AlertView> weakAlert;
    {
        auto gone = std::make_shared<RecordingAlertDelegate>();
        auto alert = AlertView::create("T", "M", gone, "OK");
        alert->show();
        weakAlert = alert;
    }  // the screen that was the delegate is gone; the shown list keeps the alert
    auto alert = weakAlert.lock();
    ASSERT_TRUE(alert);
    // The delegate is not kept alive by the alert, so once it dies delegate() reads null, while
    // the shown list still holds the alert itself.
    EXPECT_EQ(alert->delegate(), nullptr);
    EXPECT_TRUE(alert->pressButton("OK"));

    auto plain = AlertView::create("No delegate", "", {}, "OK");
    plain->show();
    // A press with no delegate at all still succeeds and dismisses the alert.
    EXPECT_TRUE(plain->pressButton(0));
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(AlertViewTest, ShownAlertIsKeptAliveByTheListUntilPressed) {
    std::weak_ptr<AlertView> weak;
    {
        auto alert = AlertView::create("T", "M", delegate, "OK");
        alert->show();
        weak = alert;
    }
    ASSERT_FALSE(weak.expired());
    weak.lock()->pressButton("OK");
    EXPECT_EQ(delegate->calls.size(), 3u);
    // Only the shown list owned the alert here, so once the press removes it the weak pointer
    // expires.
    EXPECT_TRUE(weak.expired());
}

TEST_F(AlertViewTest, ATextFieldInsideTheAlertIsTypedIntoAndReadOnPress) {
    auto window = kit::Window::create(kit::Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto alert = AlertView::create("Report", "Reason", delegate, "Cancel", {"Send"});
    auto field = kit::TextField::create(kit::Rect(12, 45, 260, 25));
    field->setTag(7);
    alert->addSubview(field);
    alert->setTransformTranslation({0, 60});
    alert->show();

    // The alert is taken from the shown list and the field found by its tag, the same way a screen
    // would reach it.
    auto front = AlertView::shownAlerts().back();
    auto typed = std::dynamic_pointer_cast<kit::TextField>(front->viewWithTag(7));
    ASSERT_TRUE(typed);
    EXPECT_TRUE(typed->typeText("spam"));
    std::string reason;
    delegate->onClick = [&](AlertView& a, int) {
        reason = std::dynamic_pointer_cast<kit::TextField>(a.viewWithTag(7))->text();
    };
    alert->pressButton("Send");
    EXPECT_EQ(reason, "spam");
    // The translation set before show is kept; showing does not reset it.
    EXPECT_EQ(alert->transformTranslation(), (kit::Point{0, 60}));
}

TEST_F(AlertViewTest, DescribeGivesTitleMessageAndButtons) {
    auto alert = AlertView::create("Error", "Connection failed.", {}, "OK", {"Retry"});
    kit::Dict out;
    alert->describe(out);
    EXPECT_EQ(out["title"].stringValue(), "Error");
    EXPECT_EQ(out["message"].stringValue(), "Connection failed.");
    // Buttons are listed cancel first, matching their indexes.
    EXPECT_EQ(out["buttons"], kit::Value(kit::Array{"OK", "Retry"}));
}

}  // namespace

namespace {

// Where the alert shows in the window: its frame moved by its translation.
kit::Rect shownRect(const AlertView& alert) {
    // The frame alone leaves out the translation, so the two are added here to get the position on
    // screen.
    const kit::Rect frame = alert.frame();
    return kit::Rect(frame.x() + alert.transformTranslation().x, frame.y() + alert.transformTranslation().y,
                     frame.width(), frame.height());
}

class AlertLayoutTest : public AlertViewTest {
protected:
    void SetUp() override {
        AlertViewTest::SetUp();
        // Made key before each test, so show places alerts in this window.
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // Cleared so that a keyboard raised in one test is not still up in the next.
        kit::FirstResponder::reset();
        AlertViewTest::TearDown();
    }
    std::shared_ptr<kit::Window> window = kit::Window::create({0, 0, 320, 568});
};

// A field's alert, moved down by its screen, still lies whole between the status bar and the keyboard.
TEST_F(AlertLayoutTest, AnAlertWithAFieldRisesAboveTheKeyboard) {
    auto alert = AlertView::create("Report", " ", delegate, "Cancel", {"Send"});
    auto field = kit::TextField::create({12, 45, 260, 25});
    alert->addSubview(field);
    alert->setTransformTranslation({0, 60});
    alert->show();
    // Showing an alert that holds a field makes the field first responder, which raises the
    // keyboard.
    ASSERT_TRUE(field->isFirstResponder());
    const kit::Rect shown = shownRect(*alert);
    // Even with a 60-point translation, the shown rect lies between the status bar and the
    // keyboard's top, and so does button 1, the Send button.
    EXPECT_GE(shown.y(), kit::kStatusBarHeight);
    EXPECT_LE(shown.maxY(), kit::FirstResponder::keyboardFrame().y());
    EXPECT_LE(alert->convertRectToWindow(alert->buttonFrame(1)).maxY(), kit::FirstResponder::keyboardFrame().y());
}

// An alert without a field, shown while a screen's field holds the keyboard, lies above it too,
// whatever its translation; with the keyboard down it lies in the middle of the screen.
TEST_F(AlertLayoutTest, AnAlertWithoutAFieldLiesAboveAKeyboardAlreadyUp) {
    auto field = kit::TextField::create({20, 400, 280, 31});
    window->addSubview(field);
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard up" : "keyboard down");
        // The keyboard is raised by the window's own field before any alert exists.
        if (keyboard) ASSERT_TRUE(field->becomeFirstResponder());
        for (const kit::Point translation : {kit::Point{0, 0}, kit::Point{0, 60}}) {
            auto alert = AlertView::create("Error", "The mail address or the password is not correct.", delegate, "OK");
            alert->setTransformTranslation(translation);
            alert->show();
            const kit::Rect shown = shownRect(*alert);
            if (keyboard) {
                EXPECT_GE(shown.y(), kit::kStatusBarHeight);
                EXPECT_LE(shown.maxY(), kit::FirstResponder::keyboardFrame().y());
                EXPECT_LE(alert->convertRectToWindow(alert->buttonFrame(0)).maxY(), kit::FirstResponder::keyboardFrame().y());
            } else {
                // With the keyboard down, whatever the translation, the shown rect is centred at
                // 284, half of 568.
                EXPECT_DOUBLE_EQ(shown.midY(), 568.0 / 2);
            }
            // Each alert is dismissed so the next one is laid out alone.
            alert->dismissWithClickedButtonIndex(0, false);
        }
    }
}

// The message is shown whole: the alert grows with it up to the screen's height, then it scrolls.
TEST_F(AlertLayoutTest, ALongMessageGrowsTheAlertThenScrolls) {
    const kit::Font font = kit::Font::systemFont(15);
    struct Case {
        int sentences;
        bool scrolls;
    };
    for (const Case& c : {Case{1, false}, Case{8, false}, Case{60, true}}) {
        std::string message;
        for (int i = 0; i < c.sentences; ++i) message += "To be made public, this item must pass a review. ";
        auto alert = AlertView::create("Post", message, delegate, "Cancel", {"OK"});
        alert->show();
        // The height the message needs at the message frame's width with unlimited height,
        // measured in the 15-point system font.
        const double needed = kit::sizeWithFont(message, font, {alert->messageFrame().width(), kit::kUnlimitedExtent}).height;
        EXPECT_GE(alert->frame().y(), 0) << c.sentences;
        EXPECT_LE(alert->frame().maxY(), 568) << c.sentences;
        // One and eight sentences fit by growing the alert; sixty need a scroller.
        EXPECT_EQ(static_cast<bool>(alert->messageScroller()), c.scrolls) << c.sentences;
        if (c.scrolls) {
            // The scroller takes the message frame's place and its content holds the whole
            // message, while the alert itself has grown past 500 points.
            EXPECT_EQ(alert->messageScroller()->frame(), alert->messageFrame());
            EXPECT_GE(alert->messageScroller()->contentSize().height, needed);
            EXPECT_GT(alert->frame().height(), 500);
        } else {
            EXPECT_GE(alert->messageFrame().height(), needed) << c.sentences;
        }
        alert->dismissWithClickedButtonIndex(0, false);
    }
}

}  // namespace
