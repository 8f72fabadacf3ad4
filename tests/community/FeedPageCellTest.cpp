// The feed and news rows' pictures against the local service's picture host, and the rows' states.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "community/FeedPageCell.h"
#include "community/FeedPageIconButton.h"
#include "community/FeedPageUserIconButton.h"
#include "community/NewsPageSTButtonView.h"
#include "community/NewsPageSTCell.h"
#include "community/NewsPageUserIconButtonView.h"
#include "community/NewsPageWPButtonView.h"
#include "community/ST_FeedPageCell.h"
#include "community/ST_FeedPageSTButton.h"
#include "community/WP_FeedPageCell.h"
#include "community/WP_FeedPageWPButton.h"
#include "core/ImageStore.h"
#include "core/UVIcon.h"
#include "core/UVNews.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/IconButton.h"
#include "core/ui/STButton.h"
#include "core/ui/WPButton.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {

// The tag by which spinning() finds a button's activity indicator among its subviews; a row whose
// spinner carries any other tag reads as not spinning.
constexpr int kSpinnerTag = 4983745;

// Each test runs against the local service, with the platform reset on both sides, the first
// picture name of each item kind read from the service's store, and a fresh screen image store.
class FeedRowPictures : public servicetest::LocalServiceTest {
protected:
    void SetUp() override {
        LocalServiceTest::SetUp();
        // Resets after the service starts, so platform state left by an earlier test does not
        // reach this one; TearDown resets again for the next.
        kit::driver::resetPlatform();
        auto store = openStore();
        ASSERT_TRUE(store);
        // One query per kind, each taking the lowest id, so pictures[0] is an icon's picture,
        // pictures[1] a wallpaper's and pictures[2] a stamp's, all as full URLs on the picture
        // host.
        for (const char* kind : {"icon", "wp", "st"})
            pictures.push_back(pictureURL(
                store->queryRow("SELECT image FROM items WHERE kind = ? ORDER BY id LIMIT 1", {kind})["image"]
                    .stringValue()));
        // A new store per test, so no picture held by an earlier test can be found without a
        // download.
        mainStore = ImageStore::initWithDelegate();
    }
    void TearDown() override {
        kit::driver::resetPlatform();
        LocalServiceTest::TearDown();
    }
    // For example, the name "a.png" gives the server's base URL followed by "/img/a.png".
    std::string pictureURL(const std::string& name) const { return server->baseURL() + "/img/" + name; }
    // Icon id 12 and user id 3 come back later as the tags of the like and user-name buttons;
    // passing std::nullopt as url gives an icon with no address, and "" as userImage gives a
    // poster with no picture.
    std::shared_ptr<UVIcon> icon(UVText url, UVText userImage) const {
        auto icon = std::make_shared<UVIcon>();
        icon->setIcon_id(12);
        icon->setUser_id(3);
        icon->setIcon_url(std::move(url));
        icon->setUser_image(std::move(userImage));
        return icon;
    }
    // Returns an empty string when no normal-state image is set, so a missing image matches no
    // placeholder name.
    static std::string shown(const kit::Button& button) {
        auto image = button.backgroundImage(kit::ControlStateNormal);
        return image ? image->name() : "";
    }
    // Counts as spinning only when the tagged indicator exists, is visible and is animating; a
    // hidden indicator that still animates counts as stopped.
    static bool spinning(kit::View& button) {
        auto spinner = std::dynamic_pointer_cast<kit::ActivityIndicatorView>(button.viewWithTag(kSpinnerTag));
        return spinner && !spinner->isHidden() && spinner->isAnimating();
    }

    std::vector<std::string> pictures;
    std::shared_ptr<ImageStore> mainStore;
};

// The thumbnail's picture is already in the screen's store, so it shows at once with no spinner;
// the poster's is not, so the poster spins over a placeholder until its download lands in that
// store.
TEST_F(FeedRowPictures, APictureComesFromTheScreensStoreOrFromOneDownloadCopiedIntoIt) {
    const auto held = kit::Image::filled(4, 4, 0xff0000ff, "held");
    // Stored under the thumbnail's URL before the row is filled, so the row has to find it there
    // without a request.
    mainStore->setImage(held, pictures[0]);
    auto cell = FeedPageCell::initWithStyle("FeedCell");
    cell->setIcon(icon(pictures[0], pictures[1]), mainStore, nullptr);
    auto thumbnail = cell->iconButtonView()->iconButton();
    auto poster = cell->userButtonView()->iconButton();
    // Compares pointers: the held object itself, not a downloaded copy.
    EXPECT_EQ(thumbnail->backgroundImage(kit::ControlStateNormal), held);
    EXPECT_FALSE(spinning(*thumbnail));

    EXPECT_EQ(shown(*poster), "noimage_icon.png");  // not held: the placeholder while it downloads
    EXPECT_TRUE(spinning(*poster));
    // Runs until no work is left, which lets the poster's download finish.
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_FALSE(spinning(*poster));
    ASSERT_TRUE(mainStore->getImageNoRequest(pictures[1]));
    // The very object the store now holds, so the download was copied into the screen's store and
    // the button shows that entry.
    EXPECT_EQ(poster->backgroundImage(kit::ControlStateNormal), mainStore->getImageNoRequest(pictures[1]));
}

// Five rows that have no address or an address the host lacks: each ends on its own placeholder,
// visible and not spinning, and the failed address leaves nothing in the store.
TEST_F(FeedRowPictures, NoAddressOrAFailedDownloadLeavesThePlaceholder) {
    auto news = std::make_shared<UVNews>();
    news->setType("wp_good_info");
    news->setFrom_id(2);
    // Empty strings stand for a news item with no picture for either party.
    news->setNewsFromImage("");
    news->setNewsToImage("");
    auto newsUser = NewsPageUserIconButtonView::initWithFrame({});
    newsUser->setUserIcon(news, mainStore, nullptr);
    auto newsWallpaper = NewsPageWPButtonView::initWithFrame({});
    newsWallpaper->setUVWallpaper(news, mainStore, nullptr);
    auto noPicture = FeedPageIconButton::initWithFrame({});
    noPicture->setICIcon(icon(std::nullopt, ""), mainStore, nullptr);
    auto noPoster = FeedPageUserIconButton::initWithFrame({});
    noPoster->setICIcon(icon(std::nullopt, ""), mainStore, nullptr);
    auto missing = FeedPageIconButton::initWithFrame({});
    // An address on the picture host that names no picture, so its download fails.
    missing->setICIcon(icon(pictureURL("no-such-picture.png"), ""), mainStore, nullptr);
    // Every download and callback finishes first, so the checks below see the final state.
    ASSERT_TRUE(kit::driver::runUntilIdle());

    const struct {
        const char* name;
        std::shared_ptr<kit::Button> button;
        const char* placeholder;
    } cases[] = {
        {"news user without a picture", newsUser->iconButton(), "noimage_icon.png"},
        {"news wallpaper without a picture", newsWallpaper->WPButton(), "wp_no_image_2.png"},
        {"icon without an address", noPicture->iconButton(), "noimage_icon.png"},
        {"poster without a picture", noPoster->iconButton(), "noimage_icon.png"},
        {"failed download", missing->iconButton(), "noimage_icon.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(*c.button), c.placeholder);
        EXPECT_FALSE(spinning(*c.button));
        // The button must stay visible; a hidden button showing the placeholder would still pass
        // the image check.
        EXPECT_FALSE(c.button->isHidden());
    }
    EXPECT_FALSE(mainStore->getImageNoRequest(pictureURL("no-such-picture.png")));
}

// Refilling the same poster with an empty user image while the first download runs must end that
// download: the placeholder stays, the spinner stops and pictures[1] never reaches the store.
TEST_F(FeedRowPictures, ARowRefilledWithoutAnAddressEndsTheEarlierDownload) {
    auto poster = FeedPageUserIconButton::initWithFrame({});
    poster->setICIcon(icon(pictures[0], pictures[1]), mainStore, nullptr);
    // The first fill started a download, so the refill below happens while it is still in flight.
    ASSERT_TRUE(spinning(*poster->iconButton()));
    poster->setICIcon(icon(pictures[0], ""), mainStore, nullptr);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(shown(*poster->iconButton()), "noimage_icon.png");
    EXPECT_FALSE(spinning(*poster->iconButton()));
    EXPECT_FALSE(mainStore->getImageNoRequest(pictures[1]));
}

// The row holds the screen's store only weakly: once the test drops its last reference the store
// is destroyed, yet the row's picture still downloads and shows.
TEST_F(FeedRowPictures, ARowNeverUsesAScreensStoreThatIsGone) {
    auto cell = FeedPageCell::initWithStyle("FeedCell");
    cell->setIcon(icon(pictures[0], ""), mainStore, nullptr);
    const std::weak_ptr<ImageStore> store = mainStore;
    mainStore.reset();
    EXPECT_TRUE(store.expired());  // the row does not keep the screen's store alive
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_NE(shown(*cell->iconButtonView()->iconButton()), "noimage_icon.png");  // shown all the same
}

// How an icon's and a wallpaper's flags and ids turn into button states, titles, tags and badges.
TEST_F(FeedRowPictures, ARowShowsTheItemsStates) {
    auto liked = icon(pictures[0], "");
    // With both flags at 1, the like button is selected and the gross view is shown.
    liked->setIs_good(1);
    liked->setIs_gross(1);
    auto cell = FeedPageCell::initWithStyle("FeedCell");
    cell->setIcon(liked, mainStore, nullptr);
    // The count given here becomes the comment button's title.
    cell->setDLcount("0");
    EXPECT_TRUE(cell->like_button()->isSelected());
    EXPECT_EQ(cell->like_button()->currentTitle(), "Like!");
    EXPECT_EQ(cell->like_button()->currentBackgroundImage()->name(), "new_like_button_selected.png");
    // 12 is the icon id that icon() sets; the 3 below is its user id.
    EXPECT_EQ(cell->like_button()->tag(), 12);
    EXPECT_EQ(cell->comment_button()->currentTitle(), "0");
    EXPECT_EQ(cell->user_name_button()->tag(), 3);
    EXPECT_FALSE(cell->iconButtonView()->iconButton()->grossView()->isHidden());

    auto wallpaper = std::make_shared<UVWallpaper>();
    wallpaper->setWp_id(7);
    wallpaper->setWp_url(pictures[1]);
    // is_match at 1 shows the badge, while is_good left unset leaves like unselected.
    wallpaper->setIs_match(1);
    auto wallpaperCell = WP_FeedPageCell::initWithStyle("WP_FeedCell");
    wallpaperCell->setWallpaper(wallpaper, mainStore, nullptr);
    EXPECT_FALSE(wallpaperCell->like_button()->isSelected());
    EXPECT_FALSE(wallpaperCell->WPButtonView()->WPButton()->badgeView()->isHidden());
    EXPECT_EQ(wallpaperCell->WPButtonView()->WPButton()->tag(), 7);
}

// The stamp rows look in the screen's store only, else download; the news row has its own placeholder.
TEST_F(FeedRowPictures, AStampPictureComesFromTheScreensStoreAtOnceElseFromItsOwnDownload) {
    const auto held = kit::Image::filled(4, 4, 0xff0000ff, "held");
    // The host has no picture of this name, so the stamp can appear only through the screen's
    // store; a request for it would fail.
    const std::string heldURL = pictureURL("held-stamp.png");  // not on the host
    // Builds a stamp feed row with id 12 and the given URL, checks that it starts on the stamp
    // placeholder, fills it, and returns the cell with its picture button; returning the cell
    // keeps it alive while the loop runs.
    auto feedRow = [&](const std::string& url) -> std::pair<std::shared_ptr<kit::View>, std::shared_ptr<kit::Button>> {
        auto stamp = std::make_shared<UVStamp>();
        stamp->setSt_id(12);
        stamp->setSt_url(url);
        stamp->setUser_image("");
        auto cell = ST_FeedPageCell::initWithStyle("ST_FeedCell");
        EXPECT_EQ(shown(*cell->iconButtonView()->iconButton()), "mypage_stamp_noimage.png");
        cell->setStamp(stamp, mainStore, nullptr);
        return {cell, cell->iconButtonView()->iconButton()};
    };
    // Same for a news stamp row, with the URL as the news item's to-image and 12 as its to-id.
    auto newsRow = [&](const std::string& url) -> std::pair<std::shared_ptr<kit::View>, std::shared_ptr<kit::Button>> {
        auto news = std::make_shared<UVNews>();
        news->setType("st_good_info");
        news->setTo_id(12);
        news->setNewsToImage(url);
        auto cell = NewsPageSTCell::initWithStyle("ST_NewsCell");
        EXPECT_EQ(shown(*cell->iconButtonView()->iconButton()), "mypage_stamp_noimage.png");  // before any stamp
        cell->setStamp(news, mainStore, nullptr);
        return {cell, cell->iconButtonView()->iconButton()};
    };
    const struct {
        const char* name;
        std::function<std::pair<std::shared_ptr<kit::View>, std::shared_ptr<kit::Button>>(const std::string&)> row;
        std::string url;
        const char* loading;  // the placeholder while it downloads; none: shown at once
        const char* failed;   // the placeholder it ends with; none: the picture
    } cases[] = {
        {"feed, held", feedRow, heldURL, nullptr, nullptr},
        {"feed, downloaded", feedRow, pictures[2], "mypage_stamp_noimage.png", nullptr},
        {"feed, failed", feedRow, pictureURL("no-such-stamp.png"), "mypage_stamp_noimage.png",
         "mypage_stamp_noimage.png"},
        {"news, held", newsRow, heldURL, nullptr, nullptr},
        {"news, downloaded", newsRow, pictures[2], "noimage_icon.png", nullptr},
        {"news, failed", newsRow, pictureURL("no-such-stamp.png"), "noimage_icon.png", "noimage_icon.png"},
    };
    // Each case gets a fresh store holding only the held picture, so a download from one case
    // cannot serve the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mainStore = ImageStore::initWithDelegate();
        mainStore->setImage(held, heldURL);
        const auto [row, button] = c.row(c.url);
        // 12 is the stamp id, copied to the button's tag by both kinds of row.
        EXPECT_EQ(button->tag(), 12);
        // Only the held cases have no loading placeholder: the picture shows at once with no
        // spinner, so the download checks are skipped.
        if (!c.loading) {
            EXPECT_EQ(button->backgroundImage(kit::ControlStateNormal), held);
            EXPECT_FALSE(spinning(*button));
            continue;
        }
        EXPECT_EQ(shown(*button), c.loading);
        EXPECT_TRUE(spinning(*button));
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_FALSE(spinning(*button));
        // Reads the store without starting a request, so an absent entry means no download stored
        // it.
        const auto arrived = mainStore->getImageNoRequest(c.url);
        // A failed download leaves its row's placeholder, which differs between the feed and news
        // rows.
        if (c.failed) {
            EXPECT_EQ(shown(*button), c.failed);
            EXPECT_FALSE(arrived);
        } else {
            ASSERT_TRUE(arrived);  // copied into the screen's store for the other rows
            EXPECT_EQ(button->backgroundImage(kit::ControlStateNormal), arrived);
        }
    }
}

}  // namespace
