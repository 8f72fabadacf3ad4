/*
 * Runs every thumbnail class through the same picture-loading scenarios against a local test
 * server, the screen's image store and the disk cache. kinds() pairs each class with a factory,
 * its address setter wrapped to one common signature, the placeholder file it should show and two
 * flags. shown() and spinnerTag() then read the displayed picture and find the spinner the same
 * way for buttons and image views. Each table-driven test loops over kinds() under SCOPED_TRACE,
 * and pathFor gives every kind its own server path, so request counts stay separate per kind. The
 * remaining tests use single classes to cover hiding, the gloss and badge flags, superseded
 * addresses and thumbnails released mid-load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PictureFixture.h"
#include "core/ui/CPI_IconButton.h"
#include "core/ui/IconButton.h"
#include "core/ui/IconImage.h"
#include "core/ui/STButton.h"
#include "core/ui/STImage.h"
#include "core/ui/WPButton.h"
#include "core/ui/WPImage.h"
#include "driver/Find.h"
#include "foundation/RunLoop.h"
#include "ui/ImageView.h"

namespace {

using coretest::spinnerTurns;

// One way of showing a picture: a thumbnail class and its address setter.
struct ThumbnailKind {
    std::string name;
    // Builds a fresh view of this kind; every factory comes from maker, so all kinds start at the
    // same frame.
    std::function<std::shared_ptr<kit::View>()> make;
    // Calls the kind's address setter on a view that make produced; the reference cast inside
    // throws std::bad_cast if the view is of another class.
    std::function<void(kit::View&, const UVText&, const std::shared_ptr<ImageStore>&)> set;
    // Image name the tests expect after a failed download, and, for image views, while a download
    // is still running.
    std::string placeholder;
    // Chooses where the picture is read (the button's background image or the image view's image)
    // and which spinner tag is searched.
    bool isButton;
    // True where a file already in the disk cache is shown without any request and a downloaded
    // picture is written to disk. False kinds (CPI_IconButton and the app-icon setter) fetch from
    // the server even when a cached file exists.
    bool usesDisk;
};

template <class T>
std::function<std::shared_ptr<kit::View>()> maker() {
    // A fixed 57 x 57 frame for every kind, so that sizes never differ between rows of the table.
    return [] { return T::create(kit::Rect(0, 0, 57, 57)); };
}

template <class T, class Setter>
std::function<void(kit::View&, const UVText&, const std::shared_ptr<ImageStore>&)> setter(Setter method) {
    // Wraps a pointer to member so that all setters share one std::function type; the address and
    // store are passed on unchanged.
    return [method](kit::View& view, const UVText& url, const std::shared_ptr<ImageStore>& store) {
        (dynamic_cast<T&>(view).*method)(url, store);
    };
}

const std::vector<ThumbnailKind>& kinds() {
    // A function-local static, built on the first call and shared by all tests. IconImage appears
    // twice, once per setter, so a row is identified by its name rather than by its class.
    static const std::vector<ThumbnailKind> all = {
        {"IconButton", maker<IconButton>(), setter<IconButton>(&IconButton::setUVIcon), "noimage_icon.png", true, true},
        {"WPButton", maker<WPButton>(), setter<WPButton>(&WPButton::setUVWallpaper), "wp_no_image_2.png", true, true},
        {"STButton", maker<STButton>(), setter<STButton>(&STButton::setUVStamp), "mypage_stamp_noimage.png", true,
         true},
        {"CPI_IconButton", maker<CPI_IconButton>(), setter<CPI_IconButton>(&CPI_IconButton::setUVIcon),
         "noimage_icon.png", true, false},
        {"IconImage", maker<IconImage>(), setter<IconImage>(&IconImage::setUVIcon), "noimage_icon.png", false, true},
        {"IconImage app icon", maker<IconImage>(), setter<IconImage>(&IconImage::setAppIcon), "noimage_icon.png", false,
         false},
        {"WPImage", maker<WPImage>(), setter<WPImage>(&WPImage::setUVWallpaper), "wp_no_image_2.png", false, true},
        {"STImage", maker<STImage>(), setter<STImage>(&STImage::setUVStamp), "mypage_stamp_noimage.png", false, true},
    };
    return all;
}

std::shared_ptr<const kit::Image> shown(const ThumbnailKind& kind, kit::View& view) {
    // A kind flagged isButton must really be a kit::Button, and any other kind a kit::ImageView,
    // or this reference cast throws.
    if (kind.isButton) return dynamic_cast<kit::Button&>(view).backgroundImage();
    return dynamic_cast<kit::ImageView&>(view).image();
}

// Button kinds keep their spinner under tag 4983745 and image-view kinds under tag 1; the tests
// look up each spinner by that tag.
int spinnerTag(const ThumbnailKind& kind) { return kind.isButton ? 4983745 : 1; }

std::string pathFor(const ThumbnailKind& kind, const std::string& what) {
    std::string path = "/img/" + what + "-";
    // Example: kind "IconImage app icon" with what "held" gives
    // "/img/held-IconImage_app_icon.png". Spaces become underscores so that each kind gets a
    // distinct path, and requestsTo counts only that kind's fetches.
    for (char c : kind.name) path += c == ' ' ? '_' : c;
    return path + ".png";
}

class ThumbnailTest : public coretest::PictureTest {};

TEST_F(ThumbnailTest, APictureInTheScreensStoreShowsAtOnceWithoutADownload) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = pathFor(kind, "held");
        const std::string url = servePicture(path, 9, 9);
        // 3 x 4 differs from the 9 x 9 picture the server would send, and the test compares
        // pointers, so the store's object itself must be the one shown.
        const auto held = kit::Image::filled(3, 4, 0xFF0000FF);
        screenStore->setImage(held, url);
        const auto view = kind.make();

        kind.set(*view, url, screenStore);
        settle();

        EXPECT_EQ(shown(kind, *view), held);
        EXPECT_FALSE(spinnerTurns(*view, spinnerTag(kind)));
        EXPECT_EQ(requestsTo(path), 0u);
    }
}

TEST_F(ThumbnailTest, ACachedFileIsShownAndPutIntoTheScreensStoreExceptForAppIcons) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = pathFor(kind, "cached");
        const std::string url = servePicture(path, 9, 9);
        // The disk copy is 5 wide and the server's copy is 9 wide, so the shown width tells which
        // source won.
        putOnDisk(url, 5, 6);
        const auto view = kind.make();

        kind.set(*view, url, screenStore);
        // Disk-using kinds show the cached file synchronously inside set, before settle, and put
        // that same object into the screen's store. The other kinds only start their spinner at
        // this point.
        if (kind.usesDisk) {
            ASSERT_TRUE(shown(kind, *view));
            EXPECT_EQ(shown(kind, *view)->width(), 5);
            EXPECT_FALSE(spinnerTurns(*view, spinnerTag(kind)));
            EXPECT_EQ(screenStore->getImageNoRequest(url), shown(kind, *view));
        } else {
            EXPECT_TRUE(spinnerTurns(*view, spinnerTag(kind)));
        }
        settle();

        // For example, IconButton ends with 0 requests and width 5, while CPI_IconButton ends with
        // 1 request and width 9.
        EXPECT_EQ(requestsTo(path), kind.usesDisk ? 0u : 1u);
        ASSERT_TRUE(shown(kind, *view));
        EXPECT_EQ(shown(kind, *view)->width(), kind.usesDisk ? 5 : 9);
    }
}

TEST_F(ThumbnailTest, ADownloadedPictureIsShownPutIntoTheScreensStoreAndCached) {
    const auto before = kit::Image::imageNamed("icon_back_image.png");
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = pathFor(kind, "fetched");
        const std::string url = servePicture(path, 7, 8);
        const auto view = kind.make();
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view)) button->setBackgroundImage(before);
        // Put on screen so the driver's findAll sees exactly one spinner during the load and none
        // after it.
        show(view);

        kind.set(*view, url, screenStore);
        EXPECT_TRUE(spinnerTurns(*view, spinnerTag(kind)));
        EXPECT_EQ(kit::driver::findAll(kit::driver::byTag(spinnerTag(kind))).size(), 1u);
        ASSERT_TRUE(shown(kind, *view));
        EXPECT_EQ(shown(kind, *view)->name(), kind.isButton ? "icon_back_image.png" : kind.placeholder);
        settle();

        ASSERT_TRUE(shown(kind, *view));
        EXPECT_EQ(shown(kind, *view)->width(), 7);
        EXPECT_EQ(shown(kind, *view)->height(), 8);
        EXPECT_FALSE(spinnerTurns(*view, spinnerTag(kind)));
        EXPECT_TRUE(kit::driver::findAll(kit::driver::byTag(spinnerTag(kind))).empty());
        EXPECT_EQ(screenStore->getImageNoRequest(url), shown(kind, *view));
        // Only disk-using kinds write the downloaded file to the disk cache.
        EXPECT_EQ(isOnDisk(url), kind.usesDisk);
        EXPECT_EQ(requestsTo(path), 1u);
        // Detached so that the next kind's findAll by tag cannot find leftovers of this view.
        view->removeFromSuperview();
    }
}

TEST_F(ThumbnailTest, APictureCachedByASmallViewShowsSharpInALargerOneAfterARestart) {
    const kit::PixelBox small{104, 154};  // 52 x 77 points
    const kit::PixelBox large{280, 500};  // 140 x 250 points
    const auto makeSmall = [] { return WPButton::create(kit::Rect(0, 0, 52, 77)); };
    // The same check runs once for a PNG path and once for a JPEG path.
    for (const std::string path : {"/img/wallpaper.png", "/img/wallpaper.jpg"}) {
        SCOPED_TRACE(path);
        const std::string url = servePicture(path, 320, 568);
        auto first = makeSmall();
        first->setUVWallpaper(url, screenStore);
        settle();
        ASSERT_TRUE(first->backgroundImage());
        EXPECT_LT(first->backgroundImage()->width(), 320);  // reduced for the small view

        // A fresh session: nothing holds the picture in memory any more.
        first.reset();
        startAFreshSession();
        auto detail = WPButton::create(kit::Rect(0, 0, 140, 250));
        detail->setUVWallpaper(url, screenStore);
        // Held weakly, so that the expired() check further down proves the next fresh session
        // dropped every reference to it.
        std::weak_ptr<const kit::Image> picture = detail->backgroundImage();
        ASSERT_FALSE(picture.expired());
        // It must cover the larger view's 280 x 500 pixels, decoded from the disk copy the small
        // view cached.
        EXPECT_GE(picture.lock()->width(), large.width);
        EXPECT_GE(picture.lock()->height(), large.height);
        EXPECT_LT(picture.lock()->width(), 320);  // still no more than the larger view needs
        settle();
        // Still a single request: the detail view read the cached file instead of fetching it
        // again.
        EXPECT_EQ(requestsTo(path), 1u);

        // Read again for a small view in another session, the file is decoded small.
        detail.reset();
        startAFreshSession();
        ASSERT_TRUE(picture.expired());
        const auto again = makeSmall();
        again->setUVWallpaper(url, screenStore);
        ASSERT_TRUE(again->backgroundImage());
        EXPECT_LT(again->backgroundImage()->width(), large.width);
        // The third read in a new session decodes small again, rather than reusing the larger
        // decode from the detail view.
        EXPECT_TRUE(again->backgroundImage()->showsWithin(small));
        settle();
        EXPECT_EQ(requestsTo(path), 1u);
    }
}

TEST_F(ThumbnailTest, AFailedDownloadShowsThePlaceholderStopsTheSpinnerAndIsNotRetried) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = pathFor(kind, "missing");
        // A 404 with an HTML body; the second settle below checks that the failure is not retried,
        // so the count stays at 1.
        const std::string url = serve(path, {404, "<html>gone</html>", "text/html"});
        const auto view = kind.make();

        kind.set(*view, url, screenStore);
        settle();

        ASSERT_TRUE(shown(kind, *view));
        EXPECT_EQ(shown(kind, *view)->name(), kind.placeholder);
        EXPECT_FALSE(spinnerTurns(*view, spinnerTag(kind)));
        // A failure leaves nothing in the store or on disk, so a later request for the same
        // address goes back to the server.
        EXPECT_EQ(screenStore->getImageNoRequest(url), nullptr);
        EXPECT_FALSE(isOnDisk(url));
        settle();
        EXPECT_EQ(requestsTo(path), 1u);
    }
}

TEST_F(ThumbnailTest, ABodyThatIsNoPictureOrAClosedServerCountsAsAFailure) {
    std::string closed;
    {
        loopback::TestServer gone;
        closed = gone.baseURL() + "/img/closed.png";
    }
    // Three forms of failure: an HTML body with status 200, an empty body typed image/png, and a
    // closed server. Each must end like a 404.
    const std::string urls[] = {
        serve("/img/page.png", {200, "<html>not a picture</html>", "text/html"}),
        serve("/img/empty.png", {200, "", "image/png"}),
        closed,
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        const auto view = WPImage::create(kit::Rect(0, 0, 64, 96));
        view->setUVWallpaper(url, screenStore);
        settle();
        ASSERT_TRUE(view->image());
        EXPECT_EQ(view->image()->name(), "wp_no_image_2.png");
        EXPECT_FALSE(spinnerTurns(*view, 1));
        EXPECT_FALSE(isOnDisk(url));
    }
}

TEST_F(ThumbnailTest, NoAddressHidesTheThumbnailAndItsBackgroundUntilTheContainerShowsThem) {
    const std::string url = servePicture("/img/later.png", 4, 4);
    const auto button = IconButton::create(kit::Rect(0, 0, 57, 57));
    const auto background = kit::ImageView::create(kit::Rect(0, 0, 57, 57));
    // The test expects a subview with tag 16 to be hidden together with the button when the
    // address is nullopt.
    background->setTag(16);
    button->addSubview(background);
    show(button);
    ASSERT_TRUE(kit::driver::find(kit::driver::byClass("IconButton")));

    button->setUVIcon(std::nullopt, screenStore);
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(background->isHidden());
    // Once hidden, the button can no longer be found by the driver.
    EXPECT_FALSE(kit::driver::find(kit::driver::byClass("IconButton")));

    // A later address loads the 4 x 4 picture but does not unhide the button; the test leaves
    // showing it to the container.
    button->setUVIcon(url, screenStore);
    settle();
    EXPECT_TRUE(button->isHidden());
    ASSERT_TRUE(button->backgroundImage());
    EXPECT_EQ(button->backgroundImage()->width(), 4);
}

TEST_F(ThumbnailTest, AnEmptyAddressStartsNoDownloadAndKeepsTheSpinnerTurning) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const auto view = kind.make();
        kind.set(*view, std::string(), screenStore);
        settle();
        EXPECT_FALSE(view->isHidden());
        EXPECT_TRUE(spinnerTurns(*view, spinnerTag(kind)));
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ThumbnailTest, TheGlossAndTheBadgeShowOnlyForOne) {
    const auto iconButton = IconButton::create(kit::Rect(0, 0, 57, 57));
    const auto iconImage = IconImage::create(kit::Rect(0, 0, 50, 50));
    const auto wpButton = WPButton::create(kit::Rect(0, 0, 64, 96));
    const auto wpImage = WPImage::create(kit::Rect(0, 0, 80, 120));

    EXPECT_EQ(iconButton->grossView()->frame(), kit::Rect(0, 0, 57, 57));
    EXPECT_EQ(iconImage->grossView()->frame(), kit::Rect(0, 0, 50, 50));
    EXPECT_EQ(iconButton->grossView()->image()->name(), "post_icon_gross.png");
    // A 64-wide button puts the badge at x 29 and an 80-wide image puts it at x 45. In both cases
    // that is 35 points from the right edge, with the 41-wide badge reaching past it.
    EXPECT_EQ(wpButton->badgeView()->frame(), kit::Rect(29, -6, 41, 25));
    EXPECT_EQ(wpImage->badgeView()->frame(), kit::Rect(45, -6, 41, 25));
    EXPECT_EQ(wpImage->badgeView()->image()->name(), "foryouicon_2@2x.png");

    const struct {
        int value;
        bool shown;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}, {1, true}, {0, false}};
    EXPECT_TRUE(iconButton->grossView()->isHidden());
    EXPECT_TRUE(wpImage->badgeView()->isHidden());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        iconButton->setGross(c.value);
        iconImage->setGross(c.value);
        wpButton->setBadgeImage(c.value);
        wpImage->setBadgeImage(c.value);
        EXPECT_EQ(!iconButton->grossView()->isHidden(), c.shown);
        EXPECT_EQ(!iconImage->grossView()->isHidden(), c.shown);
        EXPECT_EQ(!wpButton->badgeView()->isHidden(), c.shown);
        EXPECT_EQ(!wpImage->badgeView()->isHidden(), c.shown);
    }
}

TEST_F(ThumbnailTest, OnlyTheLastAddressIsShown) {
    const std::string slow = servePicture("/img/slow.png", 3, 3, 0.3);
    const std::string fast = servePicture("/img/fast.png", 6, 6);
    const auto button = STButton::create(kit::Rect(0, 0, 70, 70));

    button->setUVStamp(slow, screenStore);
    // The second address replaces the first before the slow reply arrives.
    button->setUVStamp(fast, screenStore);
    settle();
    // Spins the main loop for 0.5 s with a predicate that never holds, so the slow reply can
    // arrive after settle. It must still neither replace the fast picture nor be stored or written
    // to disk.
    kit::RunLoop::main().runUntil([] { return false; }, 0.5);

    ASSERT_TRUE(button->backgroundImage());
    EXPECT_EQ(button->backgroundImage()->width(), 6);
    EXPECT_EQ(screenStore->getImageNoRequest(slow), nullptr);
    EXPECT_FALSE(isOnDisk(slow));
}

TEST_F(ThumbnailTest, AThumbnailThatGoesWhileItsPictureLoadsHearsNothing) {
    const std::string url = servePicture("/img/late.png", 5, 5, 0.2);
    auto image = IconImage::create(kit::Rect(0, 0, 57, 57));
    image->setUVIcon(url, screenStore);
    // The view is released before its delayed reply arrives; the store staying empty shows that
    // the pending load delivers nothing afterwards.
    image.reset();
    settle();
    kit::RunLoop::main().runUntil([] { return false; }, 0.4);
    EXPECT_EQ(screenStore->getImageNoRequest(url), nullptr);
}

}  // namespace
