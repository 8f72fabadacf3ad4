/*
 * Tests the home screen's banner row: its ten fixed slots on a horizontal strip, how a page's
 * reply fills them and sizes the strip, what a tap reports to the screen, and how a banner button
 * fetches its picture. bannersReply gives ids and positions that differ from the slot order, which
 * shows that the row tags buttons by index. filler turns each page's setter into one fill
 * signature, so a single test body covers icons, wallpapers and stamps. The fixture's
 * RecordingRowTarget keeps each tap's action and tag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PictureFixture.h"
#include "RecordingRowTarget.h"
#include "core/ImageStore.h"
#include "core/TVLTopData.h"
#include "core/TVLTopSTData.h"
#include "core/TVLTopWPData.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "foundation/RunLoop.h"
#include "foundation/URL.h"
#include "home/BannerButton.h"
#include "home/BannerCell_1.h"
#include "home/BannerCell_2.h"
#include "home/TopInformationAndSpecialBannersCell.h"
#include "home/TopSpecialBannerButton.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"

namespace {

namespace driver = kit::driver;
using hometest::RecordingRowTarget;

// `count` banners whose "id" and "position" differ from their place, with no picture address.
kit::Value bannersReply(int count) {
    kit::Array banners;
    // Ids count up from 900 and positions count down from count, so neither matches the banner's
    // index.
    for (int i = 0; i < count; ++i)
        banners.push_back(kit::Dict{{"id", 900 + i}, {"position", count - i}, {"image", ""}, {"url", "http://x/"}});
    return kit::Dict{{"status", 1}, {"result", kit::Dict{{"special", banners}}}};
}

// One page's banner row: a fill with `count` banners, and the action its banners send.
struct BannerPage {
    // Shown in the trace, so a failure says which page's row broke.
    std::string name;
    // Fills the given cell with count banners from a fresh page record, drawing through the store
    // and sending taps to the target.
    std::function<void(TopInformationAndSpecialBannersCell&, int count, const std::shared_ptr<ImageStore>&,
                       const std::shared_ptr<HomeRowTarget>&)>
        fill;
    // The action name a tapped banner on this page reports to the target.
    std::string action;
};

// Adapts one page type's cell setter to BannerPage's fill: it makes a new Page, loads
// bannersReply(count) into it and calls the setter with 1 as its last argument.
template <class Page>
std::function<void(TopInformationAndSpecialBannersCell&, int, const std::shared_ptr<ImageStore>&,
                   const std::shared_ptr<HomeRowTarget>&)>
filler(void (TopInformationAndSpecialBannersCell::*setter)(const std::shared_ptr<Page>&,
                                                           const std::shared_ptr<ImageStore>&,
                                                           const std::shared_ptr<HomeRowTarget>&, int)) {
    return [setter](TopInformationAndSpecialBannersCell& cell, int count, const std::shared_ptr<ImageStore>& store,
                    const std::shared_ptr<HomeRowTarget>& target) {
        auto page = std::make_shared<Page>();
        page->setData(bannersReply(count));
        (cell.*setter)(page, store, target, 1);
    };
}

// Built on the first call and shared by every test. Each entry pairs a page's setter with the
// action its taps report.
const std::vector<BannerPage>& pages() {
    static const std::vector<BannerPage> all = {
        {"icons", filler(&TopInformationAndSpecialBannersCell::setTVLTopData), "ToSpecialPage"},
        {"wallpapers", filler(&TopInformationAndSpecialBannersCell::setTVLTopWallpaperData), "ToWPSpecialPage"},
        {"stamps", filler(&TopInformationAndSpecialBannersCell::setTVLTopStampData), "ToSTSpecialPage"},
    };
    return all;
}

class BannerRowTest : public coretest::PictureTest {
protected:
    std::shared_ptr<RecordingRowTarget> screen = std::make_shared<RecordingRowTarget>();
};

// With no data the strip already reports 690 wide. Slot i is tagged 32 + i, sits 130 points right
// of the one before it starting at x 10, and holds two subviews in order: the frame picture, then
// the banner button inset by 1 point.
TEST_F(BannerRowTest, TheRowHoldsTenSlotsOnAScrollingStrip) {
    const auto cell = TopInformationAndSpecialBannersCell::create("banner_cell");
    EXPECT_EQ(cell->reuseIdentifier(), "banner_cell");
    EXPECT_EQ(cell->scrollView()->superview(), cell);
    EXPECT_EQ(cell->scrollView()->frame(), kit::Rect(0, 0, 320, 80));
    EXPECT_EQ(cell->strip()->frame(), kit::Rect(0, 0, 690, 70));
    EXPECT_EQ(cell->scrollView()->contentSize(), (kit::Size{690, 70}));
    ASSERT_EQ(cell->strip()->subviews().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto& slot = cell->slot(i);
        EXPECT_EQ(cell->strip()->subviews()[i], slot);
        EXPECT_EQ(slot->tag(), 32 + static_cast<int>(i));
        EXPECT_EQ(slot->frame(), kit::Rect(10 + 130.0 * static_cast<double>(i), 10, 146, 60));
        const auto frame = std::dynamic_pointer_cast<kit::ImageView>(slot->subviews()[0]);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->tag(), TopSpecialBannerButton::kFrameTag);
        EXPECT_EQ(frame->image()->name(), "icon_back_image.png");
        EXPECT_EQ(frame->frame(), kit::Rect(0, 0, 120, 60));
        EXPECT_EQ(slot->subviews()[1], slot->bannerButton());
        EXPECT_EQ(slot->bannerButton()->frame(), kit::Rect(1, 1, 120, 60));
    }
}

// Three banners make the strip 405 wide, which is 135 per banner. Each button lands at window x 11
// + 130*i: the slot's 10 + 130*i plus the button's inset of 1.
TEST_F(BannerRowTest, ABannerTapHandsTheScreenItsIndex) {
    for (const auto& page : pages()) {
        SCOPED_TRACE(page.name);
        // The screen target is shared by all three pages, so its taps are cleared to keep each
        // page's count at one.
        screen->taps.clear();
        const auto cell = TopInformationAndSpecialBannersCell::create("ROW");
        show(cell);
        page.fill(*cell, 3, screenStore, screen);

        EXPECT_EQ(cell->strip()->frame(), kit::Rect(0, 0, 405, 70));
        EXPECT_EQ(cell->scrollView()->contentSize(), (kit::Size{405, 70}));
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const auto button = cell->slot(static_cast<std::size_t>(i))->bannerButton();
            EXPECT_EQ(button->convertRectToWindow(button->bounds()).x(), 11 + 130 * i);
            EXPECT_EQ(button->tag(), i);  // the index, not the "position" or "id"
            EXPECT_EQ(button->layer().cornerRadius, 10);
            EXPECT_TRUE(button->layer().masksToBounds);
        }
        // Tapping the second slot must report index 1 with this page's own action.
        ASSERT_TRUE(driver::tap(cell->slot(1)->bannerButton()));
        ASSERT_EQ(screen->taps.size(), 1u);
        EXPECT_EQ(screen->taps[0].action, page.action);
        EXPECT_EQ(screen->taps[0].tag, 1);
        // Taken off the window so the next page's row is the only one shown.
        cell->removeFromSuperview();
    }
}

// Eleven banners still widen the strip to 135 * 11 = 1485, though only ten slots exist. A fill
// with no banners shrinks the strip to width 0 but leaves each slot as the last fill set it, with
// its tag and tap action.
TEST_F(BannerRowTest, AnEleventhBannerIsNotShownAndNoBannersChangeNoSlot) {
    const auto cell = TopInformationAndSpecialBannersCell::create("ROW");
    pages()[0].fill(*cell, 11, screenStore, screen);
    EXPECT_EQ(cell->strip()->frame().width(), 135 * 11);
    EXPECT_EQ(cell->slot(9)->bannerButton()->tag(), 9);
    EXPECT_EQ(cell->strip()->subviews().size(), 10u);

    pages()[0].fill(*cell, 0, screenStore, screen);
    EXPECT_EQ(cell->strip()->frame(), kit::Rect(0, 0, 0, 70));
    EXPECT_EQ(cell->scrollView()->contentSize(), (kit::Size{0, 70}));
    EXPECT_EQ(cell->slot(9)->bannerButton()->tag(), 9);
    EXPECT_TRUE(cell->slot(9)->bannerButton()->hasActions(kit::ControlEventTouchUpInside));

    cell->setTVLTopData(nullptr, screenStore, screen, 0);  // no record: no banners
    EXPECT_EQ(cell->strip()->frame().width(), 0);
}

// An absent banner hides the frame and the button and does not give the button the index 4. An
// empty record shows the button and tags it with the index.
TEST_F(BannerRowTest, ASlotWithoutABannerHidesItsFrameAndButton) {
    const auto slot = TopSpecialBannerButton::create({10, 10, 146, 60});
    slot->setTVLTopSPData(nullptr, screenStore, screen, 4);
    EXPECT_TRUE(slot->viewWithTag(TopSpecialBannerButton::kFrameTag)->isHidden());
    EXPECT_TRUE(slot->bannerButton()->isHidden());
    EXPECT_NE(slot->bannerButton()->tag(), 4);

    slot->setTVLTopSPData(std::make_shared<TVLTopSPData>(), screenStore, screen, 4);
    EXPECT_FALSE(slot->bannerButton()->isHidden());
    EXPECT_EQ(slot->bannerButton()->tag(), 4);
}

// BannerCell_1 starts a main run loop timer from setTVLTopData alone. It gets its scroll view and
// ten slots only after initScrollView. Filling it again then sizes the content to 405 by 94, and a
// tap reports the same action as the icon page's row.
TEST_F(BannerRowTest, TheTickerRowCarriesABannerStripOnlyOnceItIsBuilt) {
    auto icons = std::make_shared<TVLTopData>();
    icons->setData(bannersReply(3));
    const auto cell = BannerCell_1::create();
    EXPECT_TRUE(cell->specialBanners().empty());
    EXPECT_FALSE(cell->scrollView()->superview());
    cell->setTVLTopData(icons, screenStore, screen, 0);  // the ticker alone
    EXPECT_TRUE(kit::RunLoop::main().nextTimerDate());

    cell->initScrollView();
    EXPECT_EQ(cell->scrollView()->superview(), cell);
    EXPECT_EQ(cell->scrollView()->contentSize(), (kit::Size{690, 94}));
    ASSERT_EQ(cell->specialBanners().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(cell->specialBanners()[i]->tag(), 32 + static_cast<int>(i));
        EXPECT_EQ(cell->specialBanners()[i]->frame(), kit::Rect(10 + 130.0 * static_cast<double>(i), 10, 146, 60));
    }
    show(cell);
    cell->setTVLTopData(icons, screenStore, screen, 0);
    EXPECT_EQ(cell->scrollView()->contentSize(), (kit::Size{405, 94}));
    ASSERT_TRUE(driver::tap(cell->specialBanners()[2]->bannerButton()));
    ASSERT_EQ(screen->taps.size(), 1u);
    EXPECT_EQ(screen->taps[0].action, "ToSpecialPage");
    EXPECT_EQ(screen->taps[0].tag, 2);

    // setSpecialBanners hands over the ten slots, and SpecialBanners reads them back.
    const auto other = BannerCell_2::create("BANNERS");
    other->setSpecialBanners(cell->specialBanners());
    EXPECT_EQ(other->SpecialBanners().size(), 10u);
}

// While loading, the button shows a spinner tagged 4983745 at its centre, (60, 30) for a 120 by 60
// button. Once the 12 by 6 picture arrives it becomes the background, the spinner stops and the
// picture is written to disk.
TEST_F(BannerRowTest, ABannerButtonLoadsThroughItsOwnStore) {
    const auto url = servePicture("/banner.png", 12, 6);
    const auto button = BannerButton::create({1, 1, 120, 60});
    show(button);
    button->loadImageFromURLString(url);
    EXPECT_TRUE(coretest::spinnerTurns(*button, 4983745));
    EXPECT_EQ(button->viewWithTag(4983745)->center(), (kit::Point{60, 30}));
    settle();
    EXPECT_EQ(button->backgroundImage()->displayName(), "12x6");
    EXPECT_FALSE(coretest::spinnerTurns(*button, 4983745));
    EXPECT_TRUE(isOnDisk(url));

    button->setBackgroundImage(nullptr);
    button->loadImage(*kit::URL::parse(url));  // held by its store now: no second download
    EXPECT_EQ(button->backgroundImage()->displayName(), "12x6");
    EXPECT_EQ(button->getImageFromURLString(url)->displayName(), "12x6");
    // A single request in all shows that loadImage and getImageFromURLString were served from the
    // store.
    EXPECT_EQ(requestsTo("/banner.png"), 1u);
    // With no store, the static loadImageFromURL answers false.
    EXPECT_FALSE(BannerButton::loadImageFromURL(url, nullptr));
    EXPECT_FALSE(BannerButton::loadImageFromURL(url, screenStore));  // asked, not held yet

    // A 404 reply leaves the button showing tokusyuu_no_image.png in place of a picture.
    const auto missing = serve("/gone.png", loopback::Reply{404, "no", "text/plain"});
    button->loadImageFromURL_String(missing);
    settle();
    EXPECT_EQ(button->backgroundImage()->name(), "tokusyuu_no_image.png");
}

// With no address, the button hides both itself and its subview tagged 16. With an address whose
// picture the store already holds, it shows that 5 by 5 picture at once rather than the served 8
// by 8 one, keeps tag 0 and gets no tap action.
TEST_F(BannerRowTest, ABannerButtonWithoutAnAddressHidesItselfAndItsFrame) {
    const auto button = BannerButton::create({1, 1, 120, 60});
    auto frame = kit::View::create({0, 0, 10, 10});
    frame->setTag(16);
    button->addSubview(frame);
    button->setUVIcon(std::nullopt, screenStore, screen);
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(frame->isHidden());

    const auto url = servePicture("/banner-held.png", 8, 8);
    screenStore->setImage(kit::Image::filled(5, 5, 0xFFFFFFFF), url);
    const auto shown = BannerButton::create({1, 1, 120, 60});
    shown->setUVIcon(url, screenStore, screen);
    EXPECT_EQ(shown->backgroundImage()->displayName(), "5x5");
    EXPECT_EQ(shown->tag(), 0);
    EXPECT_FALSE(shown->hasActions(kit::ControlEventTouchUpInside));
}

}  // namespace
