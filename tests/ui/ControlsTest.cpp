/*
 * Tests drive each control through entry points that stand for a user's touch, such as select,
 * toggle, pick and fire. Each of these returns whether an action or delegate call went out. The
 * tests set them against plain setters, which change state without telling anyone. Recorder and
 * Months are the targets, data source and delegate, and they record what reached them so each test
 * can compare it with the expected sends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/ProgressView.h"
#include "ui/SegmentedControl.h"
#include "ui/Switch.h"

namespace {

using namespace kit;

// A screen stand-in that counts actions and remembers the last sender.
class Recorder : public Object {
public:
    // The comma operator counts the tap and stores the sender's tag in one statement.
    void onButton(Button& sender) { ++buttonTaps, lastTag = sender.tag(); }
    void onSegment(SegmentedControl& sender) { seen.push_back(sender.selectedSegmentIndex()); }
    // Records the new value: 1 for on, 0 for off.
    void onSwitch(Switch& sender) { seen.push_back(sender.isOn() ? 1 : 0); }
    void onTap() { ++taps; }
    int buttonTaps = 0;
    int lastTag = 0;
    int taps = 0;
    std::vector<int> seen;
};

TEST(ControlsTest, ButtonStateValuesFallBackToNormal) {
    auto button = Button::create();
    button->setTitle("Like");
    button->setTitle("Liked", ControlStateSelected);
    button->setBackgroundImage(Image::imageNamed("like_off.png"));
    button->setBackgroundImage(Image::imageNamed("like_on.png"), ControlStateHighlighted);
    button->setTitleColor(Color::black());

    // Each row sets the three flags and then reads the current values; a state with no value of
    // its own falls back to the normal state's value.
    struct Case {
        bool selected, highlighted, enabled;
        const char* title;
        const char* background;
    };
    const Case cases[] = {
        {false, false, true, "Like", "like_off.png"},
        {true, false, true, "Liked", "like_off.png"},
        {false, true, true, "Like", "like_on.png"},
        {true, true, true, "Like", "like_off.png"},  // selected|highlighted was never set: normal
        {false, false, false, "Like", "like_off.png"},
    };
    for (const Case& c : cases) {
        button->setSelected(c.selected);
        button->setHighlighted(c.highlighted);
        button->setEnabled(c.enabled);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        EXPECT_EQ(button->currentBackgroundImage()->name(), c.background);
        // The title colour was set only for the normal state, so every state resolves to black; no
        // image was set, so currentImage is null.
        EXPECT_EQ(button->currentTitleColor(), Color::black());
        EXPECT_EQ(button->currentImage(), nullptr);
    }
}

TEST(ControlsTest, ButtonDescribesAndFitsItsTitle) {
    auto button = Button::create(ButtonType::Custom, Rect(0, 0, 10, 10));
    button->setTitle("OK");
    const Font font = Font::named("Helvetica-Bold", 10);
    button->titleLabel()->setFont(font);
    button->setTitleEdgeInsets({0, 20, 0, 0});
    button->setImage(Image::imageNamed("check.png"));
    button->setEnabled(false);
    // sizeToFit replaces the 10 by 10 frame; the height is the title's alone.
    button->sizeToFit();
    const Size title = sizeWithFont("OK", font);
    EXPECT_EQ(button->frame().size, (Size{title.width + 1 + 20, title.height}));  // the title, the image, the inset
    Dict shown;
    button->describe(shown);
    EXPECT_EQ(shown["title"].stringValue(), "OK");
    EXPECT_EQ(shown["image"].stringValue(), "check.png");
    EXPECT_FALSE(shown["enabled"].boolValue());
    // enabled is written even when false, so the key exists and holds false.
    EXPECT_TRUE(shown.contains("enabled"));
}

TEST(ControlsTest, SameTargetAndActionTwiceFiresOnce) {
    auto screen = std::make_shared<Recorder>();
    auto button = Button::create();
    button->setTag(42);
    button->addTarget(screen, &Recorder::onButton, ControlEventTouchUpInside);
    button->addTarget(screen, &Recorder::onButton, ControlEventTouchUpInside);  // rows re-wire on every fill
    // The second identical registration was ignored, so one send gives one tap.
    button->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(screen->buttonTaps, 1);
    EXPECT_EQ(screen->lastTag, 42);
}

TEST(ControlsTest, SpinnerHidesWhenStopped) {
    auto spinner = ActivityIndicatorView::create(ActivityIndicatorStyle::WhiteLarge);
    // The style sets the frame size: 37 by 37 for WhiteLarge here and 20 by 20 for Gray below.
    EXPECT_EQ(spinner->frame().size, (Size{37, 37}));
    // Hidden from creation because hidesWhenStopped starts on and the spinner is not animating.
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());

    spinner->setHidesWhenStopped(false);
    spinner->setHidden(false);
    spinner->startAnimating();
    spinner->stopAnimating();
    // With hidesWhenStopped off, stopping leaves the spinner shown.
    EXPECT_FALSE(spinner->isHidden());
    spinner->setStyle(ActivityIndicatorStyle::Gray);
    EXPECT_EQ(spinner->frame().size, (Size{20, 20}));
}

TEST(ControlsTest, ProgressKeepsWithinZeroAndOne) {
    auto bar = ProgressView::create();
    // Values below 0 or above 1 are clamped to the nearest end, and NaN becomes 0.
    const std::pair<double, double> cases[] = {{0.5, 0.5}, {-0.2, 0}, {1.7, 1}, {1, 1}, {std::nan(""), 0}};
    for (auto [given, kept] : cases) {
        bar->setProgress(given);
        EXPECT_EQ(bar->progress(), kept) << given;
    }
    bar->setProgressTintColor(Color::rgb255(255, 0, 0));
    EXPECT_EQ(bar->progressTintColor(), Color::rgb255(255, 0, 0));
}

TEST(ControlsTest, SwitchSendsOnlyWhenToggled) {
    auto screen = std::make_shared<Recorder>();
    auto toggle = Switch::create(Rect(10, 10, 200, 200));
    // The requested 200 by 200 size is ignored; the switch keeps 79 by 27 at the given origin.
    EXPECT_EQ(toggle->frame(), Rect(10, 10, 79, 27));
    toggle->addTarget(screen, &Recorder::onSwitch, ControlEventValueChanged);
    // setOn changes the state without sending ValueChanged; toggle then flips it off and sends,
    // which logs 0.
    toggle->setOn(true);
    EXPECT_TRUE(screen->seen.empty());
    EXPECT_TRUE(toggle->toggle());
    EXPECT_EQ(screen->seen, (std::vector<int>{0}));
    toggle->setEnabled(false);
    // While disabled, toggle returns false and the switch stays off.
    EXPECT_FALSE(toggle->toggle());
    EXPECT_FALSE(toggle->isOn());
}

TEST(ControlsTest, MomentarySegmentDoesNotStaySelected) {
    auto screen = std::make_shared<Recorder>();
    auto paging = SegmentedControl::create({"<<", ">>"});
    paging->setMomentary(true);
    paging->addTarget(screen, &Recorder::onSegment, ControlEventValueChanged);
    // Being momentary, each select sends while the tapped index is visible and then resets the
    // selection to -1, so tapping the same segment again sends again.
    EXPECT_TRUE(paging->select(1));
    EXPECT_TRUE(paging->select(1));
    EXPECT_EQ(screen->seen, (std::vector<int>{1, 1}));  // the action sees the tapped segment
    EXPECT_EQ(paging->selectedSegmentIndex(), -1);

    // This disables segment 0 only; the next call disables the whole control.
    paging->setEnabled(false, 0);
    EXPECT_FALSE(paging->select(0));
    paging->setEnabled(false);
    EXPECT_FALSE(paging->select(1));
    EXPECT_EQ(screen->seen.size(), 2u);
}

TEST(ControlsTest, SegmentSelectionStaysAndRepeatsAreQuiet) {
    auto screen = std::make_shared<Recorder>();
    auto sort = SegmentedControl::create({"New", "Popular"});
    sort->addTarget(screen, &Recorder::onSegment, ControlEventValueChanged);
    sort->setSelectedSegmentIndex(0);  // in code: no action
    // Selecting the segment that is already selected returns false and sends nothing.
    EXPECT_FALSE(sort->select(0));
    EXPECT_TRUE(sort->select(1));
    EXPECT_EQ(sort->selectedSegmentIndex(), 1);
    EXPECT_EQ(screen->seen, (std::vector<int>{1}));
    // select refuses an index out of range, while setSelectedSegmentIndex with an out-of-range
    // index clears the selection to -1.
    EXPECT_FALSE(sort->select(5));
    sort->setSelectedSegmentIndex(7);
    EXPECT_EQ(sort->selectedSegmentIndex(), -1);
    Dict shown;
    // Inserting at 0 shifts the others up, so index 2 is now "Popular".
    sort->insertSegmentWithTitle("All", 0);
    sort->setSelectedSegmentIndex(2);
    sort->describe(shown);
    EXPECT_EQ(shown["items"], Value(Array{"All", "New", "Popular"}));
    EXPECT_EQ(shown["selected"].intValue(), 2);
}

TEST(ControlsTest, PageControlKeepsTheCurrentPageInRange) {
    auto dots = PageControl::create();
    dots->setNumberOfPages(6);
    // 9 is clamped to the last of 6 pages, which is 5; cutting to 3 pages pulls it to 2; -1 is
    // clamped to 0.
    dots->setCurrentPage(9);
    EXPECT_EQ(dots->currentPage(), 5);
    dots->setNumberOfPages(3);
    EXPECT_EQ(dots->currentPage(), 2);
    dots->setCurrentPage(-1);
    EXPECT_EQ(dots->currentPage(), 0);
}

class Months final : public Object, public PickerViewDataSource, public PickerViewDelegate {
public:
    int numberOfComponentsInPickerView(PickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(PickerView&, int) override { return rows; }
    std::string pickerViewTitleForRow(PickerView&, int row, int) override { return "M" + std::to_string(row + 1); }
    void pickerViewDidSelectRow(PickerView&, int row, int component) override { picked.push_back({row, component}); }
    int rows = 12;
    std::vector<std::pair<int, int>> picked;
};

TEST(ControlsTest, PickerAsksItsSourceAndTellsPicksOnly) {
    auto months = std::make_shared<Months>();
    auto picker = PickerView::create();
    // With no data source there are no rows, so the selection is -1; once a source is set it
    // starts at 0.
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);  // nothing to show yet
    picker->setDataSource(months);
    picker->setDelegate(months);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    // selectRow moves the selection silently; only pick calls the delegate.
    picker->selectRow(10, 0);
    EXPECT_TRUE(months->picked.empty());
    EXPECT_EQ(picker->titleForRow(10, 0), "M11");
    EXPECT_TRUE(picker->pick(3, 0));
    // Row 12 lies past rows 0 to 11, so pick refuses it.
    EXPECT_FALSE(picker->pick(12, 0));
    EXPECT_EQ(months->picked, (std::vector<std::pair<int, int>>{{3, 0}}));

    picker->selectRow(11, 0);
    months->rows = 4;
    // After the reload with 4 rows, the selected row 11 is clamped to the last row, 3.
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    Dict shown;
    picker->describe(shown);
    EXPECT_EQ(shown["rows"], Value(Array{"M1", "M2", "M3", "M4"}));
}

TEST(ControlsTest, TapRecognizerLivesWithItsViewAndFires) {
    auto screen = std::make_shared<Recorder>();
    auto picture = ImageView::create(Rect(16, 5, 24, 24));
    picture->setUserInteractionEnabled(true);
    {
        auto tap = TapGestureRecognizer::create(screen, &Recorder::onTap);
        tap->addToView(picture);
    }
    auto found = TapGestureRecognizer::recognizersFor(*picture);
    ASSERT_EQ(found.size(), 1u);  // the view keeps it
    EXPECT_TRUE(found[0]->fire());
    EXPECT_EQ(screen->taps, 1);
    found[0]->setEnabled(false);
    EXPECT_FALSE(found[0]->fire());

    // Once the test's own references and the view are released, the recognizer is destroyed, which
    // the expired weak_ptr shows.
    std::weak_ptr<TapGestureRecognizer> weak = found[0];
    found.clear();
    picture.reset();
    auto other = View::create();
    // A fresh view has no recognizers.
    EXPECT_TRUE(TapGestureRecognizer::recognizersFor(*other).empty());
    EXPECT_TRUE(weak.expired());  // gone with its view
}

}  // namespace
