/*
 * Runs every kind of home-screen slot through the same picture scenarios. Each `PictureKind` makes
 * a slot, fills it with a model that carries only a picture address, and finds the button whose
 * background shows the picture. The tests check the placeholder and spinner while a download runs,
 * and immediate display from the screen's store or from disk. They also check that a failed
 * download leaves the placeholder. Pictures are identified by the size-based names that
 * `pictureOf` reads, such as "40x30".
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PictureFixture.h"
#include "RecordingRowTarget.h"
#include "core/ImageStore.h"
#include "core/TVLTopSPData.h"
#include "core/UVAppli.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVUser.h"
#include "core/UVWallpaper.h"
#include "core/ui/IconButton.h"
#include "core/ui/STButton.h"
#include "core/ui/WPButton.h"
#include "home/BannerButton.h"
#include "home/CPI_IconButtonView.h"
#include "home/IconButtonView.h"
#include "home/StampButtonView.h"
#include "home/TopSpecialBannerButton.h"
#include "home/UserButtonView.h"
#include "home/WallPaperButtonView.h"

namespace {

using coretest::spinnerTurns;
using hometest::RecordingRowTarget;

// The tag the slots give their spinner. The tests find the spinner by it.
constexpr int kSpinnerTag = 4983745;

// A slot kind with one setter: how to make it, fill it with a picture address, and find its button.
struct PictureKind {
    std::string name;
    std::function<std::shared_ptr<HomeSlotView>()> make;
    std::function<void(HomeSlotView&, const std::string&, const std::shared_ptr<ImageStore>&,
                       const std::shared_ptr<HomeRowTarget>&)>
        fill;
    std::function<std::shared_ptr<kit::Button>(HomeSlotView&)> button;
    // The picture name the button shows until the download succeeds, and keeps after a failure.
    std::string placeholder;
    bool readsDisk;  // every kind writes a downloaded picture there
};

// Captures the frame by value, so each call creates a fresh slot of the same size.
template <class Slot>
std::function<std::shared_ptr<HomeSlotView>()> maker(kit::Rect frame) {
    return [frame] { return Slot::create(frame); };
}

// Adapts a slot's button getter to the common slot type. The reference `dynamic_cast` throws
// `std::bad_cast` if it is handed a slot of another class.
template <class Slot, class Button>
std::function<std::shared_ptr<kit::Button>(HomeSlotView&)> buttonOf(const std::shared_ptr<Button>& (Slot::*get)() const) {
    return [get](HomeSlotView& slot) { return (dynamic_cast<Slot&>(slot).*get)(); };
}

// Built once and kept static, so element addresses stay stable. The tests rely on this when they
// derive a per-kind index from `&kind - data()`. Only "wallpaper, single" has `readsDisk` false.
// The user setter takes the target before the store, unlike the others.
const std::vector<PictureKind>& pictureKinds() {
    using Store = std::shared_ptr<ImageStore>;
    using Target = std::shared_ptr<HomeRowTarget>;
    static const std::vector<PictureKind> all = {
        {"icon", maker<IconButtonView>({15, 13, 57, 72}),
         [](HomeSlotView& slot, const std::string& url, const Store& store, const Target& target) {
             auto icon = std::make_shared<UVIcon>();
             icon->setIcon_url(url);
             dynamic_cast<IconButtonView&>(slot).setUVIconWithArray(icon, store, target, nullptr);
         },
         buttonOf(&IconButtonView::iconButton), "noimage_icon.png", true},
        {"promoted app", maker<CPI_IconButtonView>({15, 13, 57, 72}),
         [](HomeSlotView& slot, const std::string& url, const Store& store, const Target& target) {
             auto app = std::make_shared<UVAppli>();
             app->setImage(url);
             dynamic_cast<CPI_IconButtonView&>(slot).setUVAppli(app, store, target, 0);
         },
         buttonOf(&CPI_IconButtonView::iconButton), "noimage_icon.png", true},
        {"wallpaper", maker<WallPaperButtonView>({8, 13, 68, 110}),
         [](HomeSlotView& slot, const std::string& url, const Store& store, const Target& target) {
             auto wallpaper = std::make_shared<UVWallpaper>();
             wallpaper->setWp_url(url);
             dynamic_cast<WallPaperButtonView&>(slot).setUVWallpaperWithArray(wallpaper, store, target, nullptr);
         },
         buttonOf(&WallPaperButtonView::wallpaperButton), "wp_no_image_2.png", true},
        {"wallpaper, single", maker<WallPaperButtonView>({8, 13, 68, 110}),
         [](HomeSlotView& slot, const std::string& url, const Store& store, const Target& target) {
             auto wallpaper = std::make_shared<UVWallpaper>();
             wallpaper->setWp_url(url);
             dynamic_cast<WallPaperButtonView&>(slot).setUVWallpaper(wallpaper, store, target);
         },
         buttonOf(&WallPaperButtonView::wallpaperButton), "wp_no_image_2.png", false},
        {"home image", maker<WallPaperButtonView>({8, 13, 68, 110}),
         [](HomeSlotView& slot, const std::string& url, const Store& store, const Target& target) {
             auto capture = std::make_shared<UVWallpaper>();
             capture->setWp_url(url);
             dynamic_cast<WallPaperButtonView&>(slot).setHomeImagesWithArray(capture, store, target, nullptr);
         },
         buttonOf(&WallPaperButtonView::wallpaperButton), "wp_no_image_2.png", true},
        {"stamp", maker<StampButtonView>({15, 13, 80, 95}),
         [](HomeSlotView& slot, const std::string& url, const Store& store, const Target& target) {
             auto stamp = std::make_shared<UVStamp>();
             stamp->setSt_url(url);
             dynamic_cast<StampButtonView&>(slot).setUVStamp(stamp, store, target);
         },
         buttonOf(&StampButtonView::stampButton), "mypage_stamp_noimage.png", true},
        {"user", maker<UserButtonView>({15, 14, 57, 72}),
         [](HomeSlotView& slot, const std::string& url, const Store& store, const Target& target) {
             auto user = std::make_shared<UVUser>();
             user->setImage(url);
             dynamic_cast<UserButtonView&>(slot).setUVUser(user, target, store);
         },
         buttonOf(&UserButtonView::iconButton), "noimage_icon.png", true},
        {"banner", maker<TopSpecialBannerButton>({10, 10, 146, 60}),
         [](HomeSlotView& slot, const std::string& url, const Store& store, const Target& target) {
             auto banner = std::make_shared<TVLTopSPData>();
             banner->setImageUrl(url);
             dynamic_cast<TopSpecialBannerButton&>(slot).setTVLTopSPData(banner, store, target, 0);
         },
         buttonOf(&TopSpecialBannerButton::bannerButton), "tokusyuu_no_image.png", true},
    };
    return all;
}

// An empty string means the button has no background picture at all.
std::string pictureOf(const kit::Button& button) {
    const auto picture = button.backgroundImage();
    return picture ? picture->displayName() : "";
}

class HomeSlotPicturesTest : public coretest::PictureTest {
protected:
    // A single recording target serves as the row target for every kind in a test.
    std::shared_ptr<RecordingRowTarget> screen = std::make_shared<RecordingRowTarget>();
};

// Each kind gets its own path from its index in the list, for example "/pic/2.png" for the third
// kind, so request counts never mix between kinds. Before the download settles, the placeholder
// shows and the spinner turns over the button's center as the topmost subview. Afterwards the
// 40x30 picture shows, it sits in the store and on disk, and it was requested once.
TEST_F(HomeSlotPicturesTest, APictureFoundNowhereDownloadsOnceBehindThePlaceholder) {
    for (const auto& kind : pictureKinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = "/pic/" + std::to_string(&kind - pictureKinds().data()) + ".png";
        const auto url = servePicture(path, 40, 30);
        const auto slot = kind.make();
        show(slot);
        kind.fill(*slot, url, screenStore, screen);

        const auto button = kind.button(*slot);
        EXPECT_EQ(pictureOf(*button), kind.placeholder);
        EXPECT_TRUE(spinnerTurns(*slot, kSpinnerTag));
        const auto spinner = slot->viewWithTag(kSpinnerTag);
        EXPECT_EQ(spinner->center(), button->center());
        EXPECT_EQ(slot->subviews().back(), spinner);

        settle();
        EXPECT_EQ(pictureOf(*button), "40x30");
        EXPECT_FALSE(spinnerTurns(*slot, kSpinnerTag));
        EXPECT_TRUE(screenStore->getImageNoRequest(url));
        EXPECT_TRUE(isOnDisk(url));
        EXPECT_EQ(requestsTo(path), 1u);
    }
}

// The store holds a 12x12 picture under one address and the disk a 14x14 one under another, while
// the service would serve 10x10 for both. A store hit shows at once without a spinner.
// Disk-reading kinds show 14x14 without any request, and the single-wallpaper setter downloads the
// 10x10 instead. No kind ever requests the address that the store already held.
TEST_F(HomeSlotPicturesTest, APictureInTheScreensStoreOrOnDiskShowsAtOnce) {
    for (const auto& kind : pictureKinds()) {
        SCOPED_TRACE(kind.name);
        const std::string index = std::to_string(&kind - pictureKinds().data());
        const auto inStore = servePicture("/store/" + index + ".png", 10, 10);
        screenStore->setImage(kit::Image::filled(12, 12, 0xFF0000FF), inStore);
        const auto onDisk = servePicture("/disk/" + index + ".png", 10, 10);
        putOnDisk(onDisk, 14, 14);

        const auto slot = kind.make();
        kind.fill(*slot, inStore, screenStore, screen);
        EXPECT_EQ(pictureOf(*kind.button(*slot)), "12x12");
        EXPECT_FALSE(spinnerTurns(*slot, kSpinnerTag));

        kind.fill(*slot, onDisk, screenStore, screen);
        settle();
        if (kind.readsDisk) {
            EXPECT_EQ(pictureOf(*kind.button(*slot)), "14x14");
            EXPECT_FALSE(slot->viewWithTag(kSpinnerTag));  // never made
            EXPECT_TRUE(screenStore->getImageNoRequest(onDisk));
            EXPECT_EQ(requestsTo("/disk/" + index + ".png"), 0u);
        } else {  // skips the disk and downloads instead
            EXPECT_EQ(pictureOf(*kind.button(*slot)), "10x10");
            EXPECT_EQ(requestsTo("/disk/" + index + ".png"), 1u);
        }
        EXPECT_EQ(requestsTo("/store/" + index + ".png"), 0u);
    }
}

TEST_F(HomeSlotPicturesTest, AFailedDownloadLeavesThePlaceholder) {
    // One address answering 404 is shared by all kinds. After settling, each still shows its
    // placeholder, its spinner has stopped and the store holds nothing for that address.
    const auto url = serve("/missing.png", loopback::Reply{404, "no", "text/plain"});
    for (const auto& kind : pictureKinds()) {
        SCOPED_TRACE(kind.name);
        const auto slot = kind.make();
        kind.fill(*slot, url, screenStore, screen);
        settle();
        EXPECT_EQ(pictureOf(*kind.button(*slot)), kind.placeholder);
        EXPECT_FALSE(spinnerTurns(*slot, kSpinnerTag));
        EXPECT_FALSE(screenStore->getImageNoRequest(url));
    }
}

}  // namespace
