/*
 * Tests the grid rows that show up to four icons, wallpapers or stamps, and also the empty-list
 * row and the load-more row. The gridKinds table holds each kind's expected geometry, images,
 * placeholder and tap action. filler turns plain Entry values into the kind's own record type, so
 * one test body can run over all three kinds. A test fills a cell, shows it on the window when the
 * driver must find or tap its buttons, and reads item views through their slot tags. Tests that
 * check pictures call settle() so pending downloads finish first. RecordingScreen is the tap
 * target and records each action with the sender's tag, in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PictureFixture.h"
#include "core/UVAppli.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/GridItemTarget.h"
#include "core/ui/IconButton.h"
#include "core/ui/IconListButtonView.h"
#include "core/ui/IconListDetailCell.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/StampListButtonView.h"
#include "core/ui/STButton.h"
#include "core/ui/StampListDetailCell.h"
#include "core/ui/WPButton.h"
#include "core/ui/WallpaperListButtonView.h"
#include "core/ui/WallpaperListDetailCell.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "foundation/Bundle.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace {

using coretest::spinnerTurns;
namespace driver = kit::driver;

// Tag of the loading spinner inside an item view; spinnerTurns and viewWithTag look the spinner up
// by it.
constexpr int kSpinnerTag = 4983745;

// One recorded action: its name and the tag of the button that sent it. The defaulted == lets a
// whole vector of taps be compared with EXPECT_EQ.
struct Tap {
    std::string action;
    std::int64_t tag;
    bool operator==(const Tap&) const = default;
};

// Tap target for the cells. Each of the three actions appends a Tap, so a test can check which
// action fired, with which tag and in what order.
class RecordingScreen : public kit::Object, public GridItemTarget {
public:
    void ToSetPage(kit::Button& sender) override { taps.push_back({"ToSetPage", sender.tag()}); }
    void ToWPSetPage(kit::Button& sender) override { taps.push_back({"ToWPSetPage", sender.tag()}); }
    void ToSTSetPage(kit::Button& sender) override { taps.push_back({"ToSTSetPage", sender.tag()}); }
    std::vector<Tap> taps;
};

// One item of a row: its picture address and name.
struct Entry {
    // May be std::nullopt for an item with no address, as the refill test does; an empty string is
    // used where the test doesn't care about pictures.
    UVText url;
    std::string name;
    int flag = 0;  // is_gross of an icon, is_match of a wallpaper
};

using Fill = std::function<void(kit::TableViewCell&, const std::vector<Entry>&, const std::vector<int>&,
                                const std::shared_ptr<ImageStore>&, const std::shared_ptr<GridItemTarget>&)>;

// Adapts a cell's fill method to the shared Fill signature. The cell's method takes records,
// store, target and positions in that order, which differs from Fill's order. If the cell isn't a
// Cell, the dynamic_cast to a reference throws std::bad_cast.
template <class Record, class Cell>
std::function<void(kit::TableViewCell&, const std::vector<Entry>&, const std::vector<int>&,
                   const std::shared_ptr<ImageStore>&, const std::shared_ptr<GridItemTarget>&)>
filler(void (Cell::*fill)(const std::vector<std::shared_ptr<Record>>&, const std::shared_ptr<ImageStore>&,
                          const std::shared_ptr<GridItemTarget>&, const std::vector<int>&),
       void (Record::*setURL)(UVText), void (Record::*setFlag)(int)) {
    // Copies the three member pointers, so the returned function stays valid after filler returns.
    return [=](kit::TableViewCell& cell, const std::vector<Entry>& entries, const std::vector<int>& positions,
               const std::shared_ptr<ImageStore>& store, const std::shared_ptr<GridItemTarget>& screen) {
        // Makes one new Record per Entry. It sets the address and name, and sets the flag only
        // when a setter was given.
        std::vector<std::shared_ptr<Record>> records;
        for (const auto& entry : entries) {
            auto record = std::make_shared<Record>();
            (*record.*setURL)(entry.url);
            record->setName(entry.name);
            // Stamps pass nullptr for setFlag, so their records keep the default flag.
            if (setFlag) (*record.*setFlag)(entry.flag);
            records.push_back(record);
        }
        (dynamic_cast<Cell&>(cell).*fill)(records, store, screen, positions);
    };
}

// What one kind of grid row is expected to look like and do; each test reads one of these per
// kind.
struct GridKind {
    std::string name;
    std::function<std::shared_ptr<kit::TableViewCell>()> make;
    Fill fill;
    // Height of the row's background image, which spans 320 points.
    double backHeight;
    kit::Rect firstItem;
    // Horizontal distance between slot origins. For icons, slot 2 is at x = 20 + 71 * 2 = 162.
    double step;
    // Class name the driver searches by to find this kind's buttons.
    std::string buttonClass;
    std::string backImage;
    kit::Rect backFrame;
    kit::Rect buttonFrame;
    // Name of the picture a button shows while it has no image of its own.
    std::string placeholder;
    kit::Rect labelFrame;
    // Action name expected in RecordingScreen's taps when one of this kind's buttons is tapped.
    std::string action;
};

// Built once on first call. The stamp entry names UVStamp explicitly because a nullptr flag setter
// gives the template nothing to deduce Record from.
const std::vector<GridKind>& gridKinds() {
    static const std::vector<GridKind> all = {
        {"icons", [] { return IconListDetailCell::create("CELL"); },
         filler(&IconListDetailCell::setIconArrayWithIndexArray, &UVIcon::setIcon_url, &UVIcon::setIs_gross), 104,
         {20, 15, 62, 81}, 71, "IconButton", "icon_shadow.png", {4, 52, 55, 20},
         {3, 0, 57, 57}, "noimage_icon.png", {0, 54, 62, 21}, "ToSetPage"},
        {"wallpapers", [] { return WallpaperListDetailCell::create("CELL"); },
         filler(&WallpaperListDetailCell::setWallpaperArrayWithIndexArray, &UVWallpaper::setWp_url,
                &UVWallpaper::setIs_match),
         137, {9, 7, 75, 120}, 78, "WPButton", "wp_back.png", {0, 0, 71, 101},
         {2, 0, 64, 96}, "wp_no_image_2.png", {0, 96, 64, 21}, "ToWPSetPage"},
        {"stamps", [] { return StampListDetailCell::create("CELL"); },
         filler<UVStamp>(&StampListDetailCell::setStampArrayWithIndexArray, &UVStamp::setSt_url, nullptr), 104,
         {5, 10, 80, 85}, 78, "STButton", "icon_shadow.png", {10, 65, 55, 20},
         {3, 0, 70, 70}, "mypage_stamp_noimage.png", {5, 68, 62, 21}, "ToSTSetPage"},
    };
    return all;
}

// Item views carry tags 4096 to 4099 for slots 0 to 3. viewWithTag yields null when no view has
// the tag.
std::shared_ptr<kit::View> slot(kit::TableViewCell& cell, int index) { return cell.viewWithTag(4096 + index); }

// Returns the first direct subview of dynamic type T, or null if there is none. Deeper descendants
// are not searched.
template <class T>
std::shared_ptr<T> part(kit::View& item) {
    for (const auto& subview : item.subviews())
        if (auto found = std::dynamic_pointer_cast<T>(subview)) return found;
    return nullptr;
}

std::shared_ptr<kit::Button> buttonOf(kit::View& item) { return part<kit::Button>(item); }
std::shared_ptr<kit::Label> labelOf(kit::View& item) { return part<kit::Label>(item); }
// Finds the item's background by tag 16, not by type.
std::shared_ptr<kit::ImageView> backOf(kit::View& item) {
    return std::dynamic_pointer_cast<kit::ImageView>(item.viewWithTag(16));
}

// Display name of the button's background image, or "" when it has none. The item must still have
// a button, because buttonOf's result is dereferenced.
std::string pictureOf(kit::View& item) {
    const auto picture = buttonOf(item)->backgroundImage();
    return picture ? picture->displayName() : "";
}

// screenStore, show, settle, servePicture, putOnDisk, isOnDisk, serve and requestsTo come from the
// coretest::PictureTest base.
class GridCellTest : public coretest::PictureTest {
protected:
    // The cell on the window, so that the driver can tap it.
    std::shared_ptr<kit::TableViewCell> makeShown(const GridKind& kind) {
        // The cell is shown before it is filled, so the driver's searches and taps can reach its
        // buttons.
        auto cell = kind.make();
        show(cell);
        return cell;
    }

    // One target shared by every kind in a test; tests that count taps clear it first.
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
};

// Checks the empty row and then a full row of four items for each kind: slot frames, tags, the
// order of each item's parts and the label style.
TEST_F(GridCellTest, RowsAreLaidOutAsTheKindWants) {
    for (const auto& kind : gridKinds()) {
        SCOPED_TRACE(kind.name);
        const auto cell = kind.make();
        ASSERT_FALSE(cell->subviews().empty());
        const auto back = std::dynamic_pointer_cast<kit::ImageView>(cell->subviews().front());
        ASSERT_TRUE(back);
        // All three kinds use the same row background image; only its height differs.
        EXPECT_EQ(back->image()->name(), "mypage_icon_listback.png");
        EXPECT_EQ(back->frame(), kit::Rect(0, 0, 320, kind.backHeight));

        // The entries have empty addresses, so only layout and names matter here.
        kind.fill(*cell, {{"", "a"}, {"", "b"}, {"", "c"}, {"", "d"}}, {0, 1, 2, 3}, screenStore, screen);
        // One row background plus four item views. They are expected as the first subview and the
        // next four.
        ASSERT_EQ(cell->subviews().size(), 5u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // The +1 skips the row background at index 0. For wallpapers, slot 3 must be at x = 9
            // + 78 * 3 = 243.
            const auto item = cell->subviews()[static_cast<std::size_t>(i) + 1];
            EXPECT_EQ(item->tag(), 4096 + i);
            kit::Rect frame = kind.firstItem;
            frame.origin.x += kind.step * i;
            EXPECT_EQ(item->frame(), frame);
            EXPECT_EQ(slot(*cell, i), item);

            // Each item view must begin with background, button and label, in that order; the
            // tag-16 lookup and the type lookups must agree with those positions.
            ASSERT_GE(item->subviews().size(), 3u);
            const auto itemBack = backOf(*item);
            ASSERT_TRUE(itemBack);
            EXPECT_EQ(item->subviews()[0], itemBack);
            EXPECT_EQ(itemBack->image()->name(), kind.backImage);
            EXPECT_EQ(itemBack->frame(), kind.backFrame);
            EXPECT_EQ(item->subviews()[1], buttonOf(*item));
            EXPECT_EQ(buttonOf(*item)->frame(), kind.buttonFrame);
            EXPECT_EQ(item->subviews()[2], labelOf(*item));
            const auto label = labelOf(*item);
            EXPECT_EQ(label->frame(), kind.labelFrame);
            EXPECT_EQ(label->font(), kit::Font::boldSystemFont(10));
            EXPECT_EQ(label->textAlignment(), kit::TextAlignment::Center);
            EXPECT_EQ(label->textColor(), kit::Color::rgb255(113, 23, 86));
            EXPECT_EQ(label->backgroundColor(), kit::Color::clear());
        }
    }
}

// Two items filled with positions 4 and 5 take slots 0 and 1. Their buttons carry the positions,
// not the slot numbers, and slots 2 and 3 keep their parts but hide them.
TEST_F(GridCellTest, AShortRowShowsItsItemsAndHidesTheEmptySlots) {
    for (const auto& kind : gridKinds()) {
        SCOPED_TRACE(kind.name);
        const auto cell = makeShown(kind);
        kind.fill(*cell, {{"", "fifth"}, {"", "sixth"}}, {4, 5}, screenStore, screen);

        // Only two buttons are expected, so the hidden buttons of slots 2 and 3 must not be found.
        const auto buttons = driver::findAll(driver::byClass(kind.buttonClass));
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0].tag(), 4);
        EXPECT_EQ(buttons[1].tag(), 5);
        EXPECT_EQ(labelOf(*slot(*cell, 0))->text(), "fifth");
        EXPECT_EQ(labelOf(*slot(*cell, 1))->text(), "sixth");
        for (int i : {2, 3}) {
            const auto item = slot(*cell, i);
            EXPECT_TRUE(backOf(*item)->isHidden());
            EXPECT_TRUE(buttonOf(*item)->isHidden());
            EXPECT_TRUE(labelOf(*item)->isHidden());
        }
        // Takes the cell off the window so the next kind's class search doesn't find this cell's
        // buttons.
        cell->removeFromSuperview();
    }
}

TEST_F(GridCellTest, TappingAnItemSendsTheKindsActionWithItsPosition) {
    for (const auto& kind : gridKinds()) {
        SCOPED_TRACE(kind.name);
        // The shared screen still holds the previous kind's taps, and the expected list below
        // counts from empty.
        screen->taps.clear();
        const auto cell = makeShown(kind);
        kind.fill(*cell, {{"", "a"}, {"", "b"}, {"", "c"}, {"", "d"}}, {20, 21, 22, 23}, screenStore, screen);

        const auto buttons = driver::findAll(driver::byClass(kind.buttonClass));
        ASSERT_EQ(buttons.size(), 4u);
        // The third button carries position 22, so each of the next two taps records tag 22.
        EXPECT_TRUE(driver::tap(buttons[2]).ok());
        EXPECT_TRUE(driver::tap(buttons[2]).ok());  // a second fill or tap wires no second action
        // Refilling with three items hides slot 3, so the first shown button is slot 0 with
        // position 20.
        kind.fill(*cell, {{"", "a"}, {"", "b"}, {"", "c"}}, {20, 21, 22}, screenStore, screen);
        EXPECT_TRUE(driver::tap(driver::findAll(driver::byClass(kind.buttonClass))[0]).ok());
        // The two taps before the refill and the one after it, in order: 22, 22, 20.
        const std::vector<Tap> expected = {{kind.action, 22}, {kind.action, 22}, {kind.action, 20}};
        EXPECT_EQ(screen->taps, expected);
        cell->removeFromSuperview();
    }
}

// Runs for icons only. The test's only reference to the target is released before the tap, and the
// tap is only required to succeed.
TEST_F(GridCellTest, ATapAfterTheScreenHasGoneReachesNoOne) {
    const auto& kind = gridKinds().front();
    const auto cell = makeShown(kind);
    auto gone = std::make_shared<RecordingScreen>();
    kind.fill(*cell, {{"", "a"}}, {0}, screenStore, gone);
    gone.reset();
    EXPECT_TRUE(driver::tap(driver::byClass(kind.buttonClass)).ok());
}

// A row filled again after one of its buttons was removed must put a button back in that slot. It
// must also unhide all four slots and tag them with the new positions, 4 to 7.
TEST_F(GridCellTest, AReusedRowShowsAnEmptiedSlotAgainAndGetsItsButtonBack) {
    for (const auto& kind : gridKinds()) {
        SCOPED_TRACE(kind.name);
        const auto cell = makeShown(kind);
        kind.fill(*cell, {{"", "a"}}, {0}, screenStore, screen);
        // Takes the button out of slot 0's item view, so buttonOf finds none.
        buttonOf(*slot(*cell, 0))->removeFromSuperview();
        ASSERT_FALSE(buttonOf(*slot(*cell, 0)));

        kind.fill(*cell, {{"", "e"}, {"", "f"}, {"", "g"}, {"", "h"}}, {4, 5, 6, 7}, screenStore, screen);
        EXPECT_EQ(driver::findAll(driver::byClass(kind.buttonClass)).size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const auto item = slot(*cell, i);
            ASSERT_TRUE(buttonOf(*item));
            EXPECT_FALSE(backOf(*item)->isHidden());
            EXPECT_FALSE(labelOf(*item)->isHidden());
            EXPECT_EQ(buttonOf(*item)->tag(), 4 + i);
        }
        EXPECT_EQ(cell->subviews().size(), 5u);  // the same four item views, no more
        cell->removeFromSuperview();
    }
}

// Each slot takes its picture from a different source. Slot 0 finds it in the screen's store under
// its address. Slot 1 finds a 5x5 copy on disk, even though the server would send 9x9. Slot 2 must
// download a 7x7 picture. Slot 3's address answers 404.
TEST_F(GridCellTest, PicturesComeFromTheScreensStoreThenTheDiskThenADownloadNotWrittenToDisk) {
    for (const auto& kind : gridKinds()) {
        SCOPED_TRACE(kind.name);
        const std::string held = servePicture("/img/" + kind.name + "-held.png", 9, 9);
        const std::string cached = servePicture("/img/" + kind.name + "-cached.png", 9, 9);
        const std::string fetched = servePicture("/img/" + kind.name + "-fetched.png", 7, 7);
        const std::string missing = serve("/img/" + kind.name + "-missing.png", {404, "", "text/html"});
        screenStore->setImage(kit::Image::filled(3, 3, 0xFFFFFFFF, "held"), held);
        putOnDisk(cached, 5, 5);
        const auto cell = makeShown(kind);

        kind.fill(*cell, {{held, "h"}, {cached, "c"}, {fetched, "f"}, {missing, "m"}}, {0, 1, 2, 3}, screenStore,
                  screen);
        EXPECT_EQ(pictureOf(*slot(*cell, 0)), "held");
        // The picture comes from disk, not the server: the disk copy is 5x5 while the served one
        // is 9x9.
        EXPECT_EQ(pictureOf(*slot(*cell, 1)), "5x5");
        // The picture read from disk is now also held in the screen's store.
        EXPECT_TRUE(screenStore->getImageNoRequest(cached));
        EXPECT_FALSE(spinnerTurns(*slot(*cell, 0), kSpinnerTag));
        EXPECT_FALSE(spinnerTurns(*slot(*cell, 1), kSpinnerTag));
        // Only the slot whose picture must be downloaded shows a turning spinner before settle().
        EXPECT_TRUE(spinnerTurns(*slot(*cell, 2), kSpinnerTag));
        EXPECT_EQ(pictureOf(*slot(*cell, 2)), kind.placeholder);
        const auto spinner = slot(*cell, 2)->viewWithTag(kSpinnerTag);
        const auto button = buttonOf(*slot(*cell, 2))->frame();
        // The spinner sits at the centre of the button's frame.
        EXPECT_EQ(spinner->center(), (kit::Point{button.midX(), button.midY()}));
        settle();

        // After settle() the downloaded 7x7 picture replaces the placeholder and the spinner
        // stops.
        EXPECT_EQ(pictureOf(*slot(*cell, 2)), "7x7");
        EXPECT_FALSE(spinnerTurns(*slot(*cell, 2), kSpinnerTag));
        EXPECT_TRUE(screenStore->getImageNoRequest(fetched));
        // A downloaded picture goes into the store but is not written to disk.
        EXPECT_FALSE(isOnDisk(fetched));
        // A failed download leaves the placeholder and stops the spinner.
        EXPECT_EQ(pictureOf(*slot(*cell, 3)), kind.placeholder);
        EXPECT_FALSE(spinnerTurns(*slot(*cell, 3), kSpinnerTag));
        // Pictures from the store or disk cost no request; the downloaded and the failed address
        // are each requested once.
        EXPECT_EQ(requestsTo("/img/" + kind.name + "-held.png") + requestsTo("/img/" + kind.name + "-cached.png"), 0u);
        EXPECT_EQ(requestsTo("/img/" + kind.name + "-fetched.png"), 1u);
        EXPECT_EQ(requestsTo("/img/" + kind.name + "-missing.png"), 1u);
        cell->removeFromSuperview();
    }
}

// A slot reused for another item must drop the old picture at once and show the placeholder until
// the new one is loaded.
TEST_F(GridCellTest, ARefilledSlotShowsThePlaceholderUntilItsNewPictureArrives) {
    for (const auto& kind : gridKinds()) {
        SCOPED_TRACE(kind.name);
        const std::string first = servePicture("/img/" + kind.name + "-first.png", 4, 4);
        const std::string next = servePicture("/img/" + kind.name + "-next.png", 6, 6, 0.1);
        const auto cell = kind.make();
        kind.fill(*cell, {{first, "1"}}, {0}, screenStore, screen);
        settle();
        ASSERT_EQ(pictureOf(*slot(*cell, 0)), "4x4");

        // Emptying the store means the second picture can't be found there and must be downloaded.
        screenStore->clearAllImages();
        kind.fill(*cell, {{next, "2"}}, {0}, screenStore, screen);
        // Right after the refill the slot shows the placeholder, not the 4x4 picture still on the
        // button.
        EXPECT_EQ(pictureOf(*slot(*cell, 0)), kind.placeholder);
        settle();
        EXPECT_EQ(pictureOf(*slot(*cell, 0)), "6x6");

        // An item without an address never shows the picture of the one before it.
        kind.fill(*cell, {{std::nullopt, "3"}}, {0}, screenStore, screen);
        settle();
        EXPECT_EQ(pictureOf(*slot(*cell, 0)), kind.placeholder);
        EXPECT_EQ(labelOf(*slot(*cell, 0))->text(), "3");
    }
}

// A large square picture is decoded to the pixels needed to cover its button. Its size in points
// stays that of the full picture.
TEST_F(GridCellTest, ADownloadedPictureIsDecodedToCoverItsButtonNotTheScreen) {
    constexpr int kSide = 400;  // more than any button's pixels, less than the screen's
    for (const auto& kind : gridKinds()) {
        SCOPED_TRACE(kind.name);
        const std::string url = servePicture("/img/" + kind.name + "-large.png", kSide, kSide);
        const auto cell = kind.make();
        kind.fill(*cell, {{url, "l"}}, {0}, screenStore, screen);
        settle();
        const auto shown = buttonOf(*slot(*cell, 0))->backgroundImage();
        ASSERT_TRUE(shown);
        // A square picture covers the button with its longer side's pixels.
        const double longer = std::max(kind.buttonFrame.width(), kind.buttonFrame.height());
        // For the icon button, 57 x 57 points at a scale of 2, the shown image is ceil(57 * 2) =
        // 114 pixels wide. For the wallpaper button, 64 x 96, it is ceil(96 * 2) = 192.
        EXPECT_EQ(shown->width(), static_cast<int>(std::ceil(longer * kit::Screen::main().scale())));
        // The point size stays 400, the whole picture's size.
        EXPECT_DOUBLE_EQ(shown->size().width, kSide);  // the whole picture's size in points
    }
}

// Calls the cells' own fill methods directly, without filler. An icon whose is_gross is 1 shows
// its gloss view and a default icon hides it. The same holds for a wallpaper's badge and is_match.
TEST_F(GridCellTest, IconsAreRoundedAndGlossedAndWallpapersBadgedByTheirItems) {
    auto glossy = std::make_shared<UVIcon>();
    glossy->setIs_gross(1);
    const auto icons = IconListDetailCell::create("CELL");
    icons->setIconArrayWithIndexArray({glossy, std::make_shared<UVIcon>()}, screenStore, screen, {0, 1});
    EXPECT_FALSE(icons->images()[0]->iconButton()->grossView()->isHidden());
    EXPECT_TRUE(icons->images()[1]->iconButton()->grossView()->isHidden());
    // Icon buttons get rounded corners of radius 10, clipped to their bounds.
    EXPECT_EQ(icons->images()[0]->iconButton()->layer().cornerRadius, 10);
    EXPECT_TRUE(icons->images()[0]->iconButton()->layer().masksToBounds);

    const auto wallpapers = WallpaperListDetailCell::create("CELL");
    auto match = std::make_shared<UVWallpaper>();
    match->setIs_match(1);
    wallpapers->setWallpaperArrayWithIndexArray({match, std::make_shared<UVWallpaper>()}, screenStore, screen, {0, 1});
    EXPECT_FALSE(wallpapers->images()[0]->wallpaperButton()->badgeView()->isHidden());
    EXPECT_TRUE(wallpapers->images()[1]->wallpaperButton()->badgeView()->isHidden());
}

// setUserAppArray tags the apps' buttons from the given first tag (100, 101, 102). Apps with an
// empty or missing image address still get a shown button.
TEST_F(GridCellTest, InstalledAppsAreTaggedFromTheFirstTagAndTheirPicturesNeverComeFromDisk) {
    const std::string url = servePicture("/img/app.png", 8, 8);
    // A 5x5 disk copy exists, but the slot must end with the 8x8 download after exactly one
    // request.
    putOnDisk(url, 5, 5);
    auto app = [](UVText image, std::string name) {
        auto record = std::make_shared<UVAppli>();
        record->setImage(std::move(image));
        record->setName(std::move(name));
        return record;
    };
    const auto cell = IconListDetailCell::create("CELL");
    show(cell);

    cell->setUserAppArray({app(url, "Mail"), app("", "Maps"), app(std::nullopt, "Notes")}, 100, screenStore, screen);
    // Before the download completes the slot shows the icon placeholder and a turning spinner.
    EXPECT_EQ(pictureOf(*slot(*cell, 0)), "noimage_icon.png");
    EXPECT_TRUE(spinnerTurns(*slot(*cell, 0), kSpinnerTag));
    settle();

    EXPECT_EQ(pictureOf(*slot(*cell, 0)), "8x8");
    EXPECT_EQ(requestsTo("/img/app.png"), 1u);
    const auto buttons = driver::findAll(driver::byClass("IconButton"));
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(labelOf(*slot(*cell, 2))->text(), "Notes");
    // Three apps fill slots 0 to 2; slot 3's button is hidden.
    EXPECT_TRUE(buttonOf(*slot(*cell, 3))->isHidden());
    EXPECT_TRUE(driver::tap(buttons[2]).ok());
    // The third app's button sends ToSetPage with tag 100 + 2.
    EXPECT_EQ(screen->taps, (std::vector<Tap>{{"ToSetPage", 102}}));
}

// A stamp view filled directly takes its button tag from the stamp's st_id. A null stamp hides the
// button, background and label.
TEST_F(GridCellTest, AStampFilledWithoutAPositionIsTaggedWithItsId) {
    const auto view = StampListButtonView::create(kit::Rect(5, 10, 80, 85));
    auto stamp = std::make_shared<UVStamp>();
    stamp->setSt_id(314);
    stamp->setName("wave");
    view->setViewUVStamp(stamp, screenStore, screen);
    EXPECT_EQ(view->stampButton()->tag(), 314);
    EXPECT_EQ(view->stampLabels()->text(), "wave");

    view->setViewUVStamp(nullptr, screenStore, screen);
    EXPECT_TRUE(view->stampButton()->isHidden());
    EXPECT_TRUE(view->backImage()->isHidden());
    EXPECT_TRUE(view->stampLabels()->isHidden());
}

// The empty-list row keeps its label empty and its spinner turning while the data flag is false.
// With the flag true it shows the text and stops and hides the spinner, and a null spinner is
// accepted.
TEST_F(GridCellTest, TheEmptyListRowShowsItsTextOnlyOnceTheDataHasArrived) {
    const auto cell = NoDataCell::create("NO_DATA_CELL");
    EXPECT_EQ(cell->backgroundColor(), kit::Color::clear());
    EXPECT_EQ(cell->accessoryType(), kit::TableViewCellAccessoryType::None);
    EXPECT_EQ(cell->textLabel()->font(), kit::Font::named("Helvetica-Bold", 18));
    EXPECT_EQ(cell->textLabel()->numberOfLines(), 0);
    EXPECT_EQ(cell->textLabel()->textColor(), kit::Color::rgb255(122, 65, 113));

    const auto spinner = kit::ActivityIndicatorView::create();
    spinner->startAnimating();
    cell->setTextToLabel("The icon is yet to be registered.", false, spinner);
    EXPECT_EQ(cell->textLabel()->text(), "");
    EXPECT_TRUE(spinner->isAnimating());

    cell->setTextToLabel("The icon is yet to be registered.", true, spinner);
    EXPECT_EQ(cell->textLabel()->text(), "The icon is yet to be registered.");
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_TRUE(spinner->isHidden());
    // Empty text with no spinner empties the label again.
    cell->setTextToLabel("", true, nullptr);
    EXPECT_EQ(cell->textLabel()->text(), "");
}

// For the user-list types, the fourth argument picks the text and the text argument is not shown.
// follow, follower and like use fixed strings, and facebook and twitter look up "No users found."
// in the bundle. weibo and the empty type leave the label as it was.
TEST_F(GridCellTest, TheUserListTypesChooseTheirOwnEmptyText) {
    // Maps the looked-up key to "Nobody here.", so the facebook and twitter cases can tell the
    // looked-up text from the key.
    kit::Bundle::main().addStrings("en", {{"No users found.", "Nobody here."}});
    const struct {
        const char* type;
        const char* shown;
    } cases[] = {
        {"follow", "You are not 'follow' yet."},
        {"follower", "Still not be followed."},
        {"like", "Haven't clicked 'like'"},
        {"facebook", "Nobody here."},
        {"twitter", "Nobody here."},
        {"weibo", "before"},
        {"", "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto cell = NoDataCell::create("NO_DATA_CELL");
        // Seeds the label, so cases that change nothing can be seen to keep "before".
        cell->setTextToLabel("before", true, nullptr);
        const auto spinner = kit::ActivityIndicatorView::create();
        spinner->startAnimating();

        // With the data flag false the label keeps "before" and the spinner keeps turning,
        // whatever the type.
        cell->setTextToLabel("ignored", false, spinner, c.type);
        EXPECT_EQ(cell->textLabel()->text(), "before");
        EXPECT_TRUE(spinner->isAnimating());

        cell->setTextToLabel("ignored", true, spinner, c.type);
        EXPECT_EQ(cell->textLabel()->text(), c.shown);
        EXPECT_FALSE(spinner->isAnimating());
    }
}

// The load-more row builds its large white spinner stopped, centred at (160, 22) on the cell
// itself. Starting it shows it, and stopping it hides it.
TEST_F(GridCellTest, TheLoadMoreRowTurnsItsSpinnerOnlyWhenStarted) {
    const auto cell = LoadMoreCell::create("NextCell");
    const auto spinner = cell->moreIndicator();
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->style(), kit::ActivityIndicatorStyle::WhiteLarge);
    EXPECT_EQ(spinner->center(), (kit::Point{160, 22}));
    EXPECT_EQ(spinner->superview(), cell);
    EXPECT_FALSE(spinner->isAnimating());

    cell->startIndicator();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    cell->stopIndicator();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_TRUE(spinner->isHidden());
}

}  // namespace
