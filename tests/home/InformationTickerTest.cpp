/*
 * Tests the horizontal ticker view and two home rows built from resources. A text measurer reports
 * the fixture's text as 500 by 12 points, so every frame and scroll position can be checked as an
 * exact number. The ticker shows the text in one label and a copy 10 points behind it. A start
 * centres both labels, waits, then moves them 3 points per 0.05 s tick and jumps them back as one
 * band once the copy nears the left edge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "driver/Find.h"
#include "driver/Waiting.h"
#include "foundation/RunLoop.h"
#include "home/BannerCell_1.h"
#include "home/InformationScrollView.h"
#include "home/TopSearchCell.h"
#include "support/SandboxFixture.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/TextMetrics.h"

namespace {

namespace driver = kit::driver;

const std::string kWideText = "a text 500 points wide";

class InformationTickerTest : public support::SandboxTest {
protected:
    void SetUp() override {
        support::SandboxTest::SetUp();
        // The measurer is installed before setText so that the label is sized from these numbers.
        kit::setTextMeasurer([](std::string_view text, const kit::Font&, kit::Size constraint,
                                kit::LineBreakMode) -> std::optional<kit::Size> {
            // Any other text gets no answer from this measurer.
            if (text != kWideText) return std::nullopt;
            // Clamping to the constraint keeps the label no taller than the space offered, so the
            // ticker's 30-point height still gives 12.
            return kit::Size{500, std::min(12.0, constraint.height)};
        });
        ticker->setText(kWideText);
    }
    void TearDown() override {
        // An empty measurer is set so that later tests do not see the 500-point width.
        kit::setTextMeasurer({});
        support::SandboxTest::TearDown();
    }

    double labelX() const { return ticker->label()->frame().x(); }
    double copyX() const { return ticker->nextLabel()->frame().x(); }

    std::shared_ptr<InformationScrollView> ticker = InformationScrollView::create({0, 0, 320, 30});
};

// Calling initialize again must not add labels, so exactly two subviews remain.
TEST_F(InformationTickerTest, SetUpMakesTwoLabelsOnce) {
    EXPECT_TRUE(ticker->clipsToBounds());
    EXPECT_EQ(ticker->backgroundColor(), kit::Color::white());
    ticker->initialize();
    ASSERT_EQ(ticker->subviews().size(), 2u);
    for (const auto& label : {ticker->label(), ticker->nextLabel()}) {
        EXPECT_EQ(label->font(), kit::Font::named("Helvetica-Bold", 10));
        EXPECT_EQ(label->textColor(), kit::Color::rgba(0.4, 0.1, 0.1, 1));
        EXPECT_EQ(label->backgroundColor(), kit::Color::white());
    }
    // Before any start, the copy label still fills the whole 320 by 30 bounds.
    EXPECT_EQ(ticker->nextLabel()->frame(), kit::Rect(0, 0, 320, 30));
}

TEST_F(InformationTickerTest, TheTextSizesItsLabelAndAStartCentresBoth) {
    EXPECT_EQ(ticker->getText(), kWideText);
    EXPECT_EQ(ticker->label()->frame(), kit::Rect(0, 0, 500, 12));  // no taller than the 30 it was
    EXPECT_EQ(ticker->nextLabel()->text(), "");                       // the copy follows at the start

    ticker->startScroll();
    EXPECT_EQ(ticker->nextLabel()->text(), kWideText);
    // Centring gives y = (30 - 12) / 2 = 9.
    EXPECT_EQ(ticker->label()->frame(), kit::Rect(0, 9, 500, 12));
    // The copy starts at the label's width plus a 10-point gap: 500 + 10 = 510.
    EXPECT_EQ(ticker->nextLabel()->frame(), kit::Rect(510, 9, 500, 12));
}

TEST_F(InformationTickerTest, TheTextRunsThreePointsATickAndJumpsBackAsOneBand) {
    ticker->startScroll();
    ASSERT_TRUE(driver::wait(1.5));
    // With the default start, 1.5 s of waiting still leaves the copy at 510.
    EXPECT_EQ(copyX(), 510);  // nothing moves before the delay ends
    ASSERT_TRUE(driver::wait(0.05));
    // One tick moves both labels 3 points: 510 → 507 and 0 → -3.
    EXPECT_EQ(copyX(), 507);
    EXPECT_EQ(labelX(), -3);
    ASSERT_TRUE(driver::wait(1));
    // 20 ticks a second at 3 points each is 60 points a second, so 507 - 60 = 447.
    EXPECT_EQ(copyX(), 447);  // 60 points a second

    // From 447 the copy falls in steps of 3 and reaches exactly 3 after 148 ticks, well within the
    // 10-second limit.
    ASSERT_TRUE(driver::waitUntil([&] { return copyX() <= 3; }, 10));
    EXPECT_EQ(copyX(), 3);
    EXPECT_EQ(labelX(), -507);
    ASSERT_TRUE(driver::wait(0.05));
    // The next tick moves the band back by 507 points instead of 3, so the label is at 0 again and
    // the copy at 510.
    EXPECT_EQ(labelX(), 0);  // back by 500 + 10 - 3
    EXPECT_EQ(copyX(), 510);
    EXPECT_EQ(ticker->label()->frame().y(), 9);
}

TEST_F(InformationTickerTest, RepeatedStartsLeaveOneTimer) {
    ticker->startScroll();
    ASSERT_TRUE(driver::wait(1));
    ticker->startScroll();  // while waiting
    ASSERT_TRUE(driver::wait(2));
    ticker->startScroll(0.5);  // while scrolling
    ASSERT_TRUE(driver::wait(1));

    const double before = copyX();
    ASSERT_TRUE(driver::wait(1));
    // A second live timer would double the step to 120 points a second, so 60 shows that the
    // restarts replaced the timer.
    EXPECT_EQ(before - copyX(), 60);
}

TEST_F(InformationTickerTest, StoppingEndsScrollingAndDropsAWaitingStart) {
    ticker->startScroll();
    ASSERT_TRUE(driver::wait(2));
    ticker->stopScroll();
    ticker->startScroll(1);
    ticker->stopScroll();
    const double stoppedAt = copyX();
    ASSERT_TRUE(driver::wait(3));
    // The start that was still waiting must not fire after the stop.
    EXPECT_EQ(copyX(), stoppedAt);
    EXPECT_FALSE(kit::RunLoop::main().nextTimerDate());

    ticker->startScroll(0);
    ASSERT_TRUE(driver::wait(0.1));
    // Dropping the fixture's pointer ends the ticker, and no timer may stay on the run loop after
    // that.
    ticker.reset();  // its end stops its timer
    EXPECT_FALSE(kit::RunLoop::main().nextTimerDate());
}

TEST_F(InformationTickerTest, AnEmptyTextShowsNothingWhileTheTickerSteps) {
    ticker->setText("");
    EXPECT_EQ(ticker->label()->frame().size, (kit::Size{0, 0}));
    ticker->startScroll(0);
    ASSERT_TRUE(driver::wait(1));
    EXPECT_TRUE(kit::RunLoop::main().nextTimerDate());
    // With zero-width labels the copy begins at 0 + 10 and only moves left, while the timer keeps
    // running.
    EXPECT_LE(copyX(), 10);
}

TEST_F(InformationTickerTest, ALabelCopyLooksLikeTheLabel) {
    ticker->label()->setTextAlignment(kit::TextAlignment::Right);
    const auto copy = InformationScrollView::labelCopy(*ticker->label());
    ASSERT_NE(copy, ticker->label());
    EXPECT_EQ(copy->frame(), ticker->label()->frame());
    EXPECT_EQ(copy->text(), kWideText);
    EXPECT_EQ(copy->textColor(), kit::Color::rgba(0.4, 0.1, 0.1, 1));
    EXPECT_EQ(copy->textAlignment(), kit::TextAlignment::Right);
    EXPECT_EQ(copy->font(), kit::Font::named("Helvetica-Bold", 10));
    EXPECT_EQ(copy->backgroundColor(), kit::Color::white());
    EXPECT_FALSE(copy->superview());
}

TEST(HomeRowResources, TheTickerAndSearchRowsCarryTheirOutlets) {
    const auto tickerRow = BannerCell_1::create();
    EXPECT_EQ(tickerRow->reuseIdentifier(), "TOP");
    ASSERT_TRUE(tickerRow->infoScrollView());
    EXPECT_EQ(tickerRow->infoScrollView()->superview(), tickerRow);

    const auto searchRow = TopSearchCell::create();
    EXPECT_EQ(searchRow->reuseIdentifier(), "SEARCH_FIELD");
    ASSERT_TRUE(searchRow->SearchText());
    ASSERT_TRUE(searchRow->search_field());
    EXPECT_TRUE(searchRow->search_field()->isDescendantOf(searchRow.get()));
    // The search field must lie entirely within the row's top 77 points.
    EXPECT_LE(searchRow->search_field()->frame().maxY(), 77);
}

}  // namespace
