/*
 * Tests the download-ranking row cells and the picture views inside them, using the PictureTest
 * fixture for screenStore, servePicture, putOnDisk, settle and requestsTo. The first test fills a
 * cell with an item and a zero-based row and reads its labels. The others fill picture views and
 * check three things: where a picture is taken from (screen store, then disk, then a download),
 * what stays shown when a download fails, and the pixel size a downloaded picture is decoded to.
 * icon() gives every item the same name and user, so the label checks can compare against
 * constants.
 */
#include <gtest/gtest.h>

#include "PictureFixture.h"
#include "core/ImageStore.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "lists/DLRankingCell.h"
#include "ui/Label.h"

namespace liststest {
namespace {

using DLRankingRows = coretest::PictureTest;

// Builds an icon item with a fixed name and user name. `url` becomes the picture address and
// `gross` the flag that the picture view's gross mark follows: 1 shows it and 0 hides it, as the
// second test checks.
std::shared_ptr<UVIcon> icon(std::string url, int gross) {
    auto item = std::make_shared<UVIcon>();
    item->setName("Sunny Phone");
    item->setUser_name("aki");
    item->setIcon_url(std::move(url));
    item->setIs_gross(gross);
    return item;
}

TEST_F(DLRankingRows, TheRowShowsPlaceNameCountAndPoster) {
    // The row is zero-based and the place label shows it plus one with a trailing dot, so row 0
    // gives "1." and row 49 gives "50.". A zero download count still shows "0".
    const struct {
        int row;
        int downloads;
        const char* place;
        const char* count;
    } cases[] = {{0, 12, "1.", "12"}, {49, 0, "50.", "0"}};
    for (const auto& c : cases) {
        auto cell = DLRankingPageCell::create("CELL");
        auto item = icon("", 0);
        item->setDl_count(c.downloads);
        cell->fill(item, screenStore, c.row);
        EXPECT_EQ(cell->rank_label()->text(), c.place);
        EXPECT_EQ(cell->DL_count_label()->text(), c.count);
        EXPECT_EQ(cell->name_label()->text(), "Sunny Phone");
        EXPECT_EQ(cell->user_name_label()->text(), "aki");
    }
    // A wallpaper cell filled with no item still numbers its place from the row (2 gives "3.") and
    // shows an empty name and a zero count. Its thumbnail hides both picture and background but
    // keeps the 56 by 82 frame at (5, 3), the same frame the wallpaper views below are created
    // with.
    auto empty = WallpaperDLRankingCell::create("CELL");
    empty->fill(nullptr, screenStore, 2);
    EXPECT_EQ(empty->rank_label()->text(), "3.");
    EXPECT_EQ(empty->name_label()->text(), "");
    EXPECT_EQ(empty->DL_count_label()->text(), "0");
    EXPECT_TRUE(empty->thumbnail()->picture()->isHidden());
    EXPECT_TRUE(empty->thumbnail()->background()->isHidden());
    EXPECT_EQ(empty->thumbnail()->frame(), kit::Rect(5, 3, 56, 82));
}

TEST_F(DLRankingRows, ThePictureComesFromTheScreenStoreThenTheDiskThenADownload) {
    const std::string inStore = servePicture("/store.png", 10, 10);
    const std::string onDisk = servePicture("/disk.png", 10, 10);
    const std::string online = servePicture("/online.png", 10, 10);
    auto picture = kit::Image::imageNamed("held.png");
    // Registers an image named held.png under the store address, so getting back that exact image
    // proves the view took it from the store and not from the served file.
    screenStore->setImage(picture, inStore);
    putOnDisk(onDisk, 10, 10);

    auto fromStore = DLRankingPageIconImageView::create({5, 5, 57, 57});
    fromStore->fill(icon(inStore, 1), screenStore);
    EXPECT_EQ(fromStore->picture()->image(), picture);
    // A store hit shows at once, so no spinner turns. A gross flag of 1 shows the gross view, and
    // the picture gets rounded corners of radius 10.
    EXPECT_FALSE(coretest::spinnerTurns(*fromStore, 4983745));
    EXPECT_FALSE(fromStore->picture()->grossView()->isHidden());
    EXPECT_EQ(fromStore->picture()->layer().cornerRadius, 10);

    auto fromDisk = DLRankingPageIconImageView::create({5, 5, 57, 57});
    fromDisk->fill(icon(onDisk, 0), screenStore);
    // The disk copy ends up in the screen store after the fill.
    EXPECT_TRUE(screenStore->getImageNoRequest(onDisk));
    EXPECT_TRUE(fromDisk->picture()->grossView()->isHidden());

    auto downloaded = DLRankingPageIconImageView::create({5, 5, 57, 57});
    downloaded->fill(icon(online, 0), screenStore);
    // A picture in neither the store nor on disk starts a download. The spinner turns and
    // noimage_icon.png shows until settle lets the reply arrive; after that the picture is in the
    // store and also written to disk.
    EXPECT_TRUE(coretest::spinnerTurns(*downloaded, 4983745));
    EXPECT_EQ(downloaded->picture()->image()->name(), "noimage_icon.png");
    settle();
    EXPECT_FALSE(coretest::spinnerTurns(*downloaded, 4983745));
    EXPECT_TRUE(screenStore->getImageNoRequest(online));
    EXPECT_TRUE(isOnDisk(online));
    // No request reached the store or disk addresses, which proves the first two sources are used
    // before any download.
    EXPECT_EQ(requestsTo("/store.png") + requestsTo("/disk.png"), 0u);
}

// A 404 reply leaves the placeholder wp_no_image_2.png in place and stops the spinner, and the
// download is tried exactly once. is_match 1 still shows the badge even though the picture failed.
TEST_F(DLRankingRows, AFailedDownloadKeepsThePlaceholderAndAMatchShowsTheBadge) {
    const std::string missing = serve("/missing.png", loopback::Reply{404, "", "text/plain"});
    auto view = DLRankingWPView::create({5, 3, 56, 82});
    auto wallpaper = std::make_shared<UVWallpaper>();
    wallpaper->setWp_url(missing);
    wallpaper->setIs_match(1);
    view->fill(wallpaper, screenStore);
    settle();
    EXPECT_EQ(view->picture()->image()->name(), "wp_no_image_2.png");
    EXPECT_FALSE(coretest::spinnerTurns(*view, 4983745));
    EXPECT_FALSE(view->picture()->badgeView()->isHidden());
    EXPECT_EQ(requestsTo("/missing.png"), 1u);
}

TEST_F(DLRankingRows, ADownloadedPictureIsDecodedToCoverItsViewNotTheScreen) {
    constexpr int kSide = 400;  // more than any thumbnail's pixels, less than the screen's
    const auto large = [&](const std::string& path) { return servePicture(path, kSide, kSide); };
    auto iconView = DLRankingPageIconImageView::create({5, 5, 57, 57});
    iconView->fill(icon(large("/large-icon.png"), 0), screenStore);
    auto stampView = DLRankingSTView::create({5, 5, 57, 57});
    auto stamp = std::make_shared<UVStamp>();
    stamp->setSt_url(large("/large-stamp.png"));
    stampView->fill(stamp, screenStore);
    auto wallpaperView = DLRankingWPView::create({5, 3, 56, 82});
    auto wallpaper = std::make_shared<UVWallpaper>();
    wallpaper->setWp_url(large("/large-wallpaper.png"));
    wallpaperView->fill(wallpaper, screenStore);
    settle();

    // Each decoded image's pixel width matches the view's longer side (100 or 154), while its size
    // still reports the 400 of the served file.
    const struct {
        const char* name;
        std::shared_ptr<kit::ImageView> picture;
        int side;  // the pixels of the picture view's longer side
    } cases[] = {{"icon", iconView->picture(), 100}, {"stamp", stampView->picture(), 100},
                 {"wallpaper", wallpaperView->picture(), 154}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = c.picture->image();
        // ASSERT stops this case before a null image is read.
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->width(), c.side);
        EXPECT_DOUBLE_EQ(shown->size().width, kSide);
    }
}

}  // namespace
}  // namespace liststest
