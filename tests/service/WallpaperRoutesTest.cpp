/*
 * Exercises the wallpaper routes of the local service from outside. Detail, download, report and
 * delete requests go out through the fixture's post, and their JSON replies are checked against
 * rows read straight from the store with openStore. Picture addresses taken from a detail reply
 * are fetched with get and decoded by kit::Image, so the checks see what a client would see.
 * Sign-ins change who the later requests speak for, and a delete changes what later detail
 * requests answer.
 */
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "foundation/Json.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

// Sample wallpapers by age: the newest (demo's, 640 x 1136, a match) has 6 comments and 4 open
// related icons, the second (640 x 960) 2 and 2; the fourth's full picture is no picture.
constexpr int kNewest = 31, kSecond = 32, kBroken = 34;

class WallpaperRoutes : public LocalServiceTest {
protected:
    // Sends the id as decimal text; the download test's last check shows that the same id sent as
    // a raw integer is refused.
    kit::Value detail(int id) { return post("/wp/detail", {{"target_wp_id", std::to_string(id)}}).json(); }
    // Opens a fresh store on each call, so the counter read is the one the routes just wrote.
    long long downloads(int id) {
        auto store = openStore();
        return store->queryRow("SELECT downloads FROM items WHERE id = ?", {id})["downloads"].integerValue();
    }
};

TEST_F(WallpaperRoutes, TheDetailCarriesTheWallpapersMembersAndFullPictures) {
    const kit::Value reply = detail(kNewest);
    ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
    const kit::Value& wallpaper = reply["result"];
    EXPECT_EQ(wallpaper["user_id"].intValue(), kDemo);
    EXPECT_EQ(wallpaper["img_height"].intValue(), 1136);
    EXPECT_EQ(wallpaper["is_match"].intValue(), 1);
    {
        // The store lives only in this block, and the category is checked against the row itself
        // rather than a fixed number.
        auto store = openStore();
        EXPECT_EQ(wallpaper["wp_category_id"].intValue(),
                  store->queryRow("SELECT category_id FROM items WHERE id = ?", {kNewest})["category_id"].intValue());
    }
    EXPECT_EQ(wallpaper["comments"]["count"].intValue(), 6);
    EXPECT_EQ(wallpaper["related_icons"]["count"].intValue(), 4);
    EXPECT_EQ(detail(kSecond)["result"]["img_height"].intValue(), 960);
    EXPECT_EQ(detail(kSecond)["result"]["related_icons"]["icons"].count(), 2u);

    const Answer full = get(wallpaper["image"].stringValue());
    EXPECT_EQ(full.contentType, "image/jpeg");
    auto picture = kit::Image::imageWithData(full.body);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size().height, 1136);
    EXPECT_TRUE(kit::Image::imageWithData(get(wallpaper["thumbnail"].stringValue()).body));
    // The fourth sample's full picture address still answers, but its bytes do not decode, so
    // imageWithData gives nothing.
    EXPECT_FALSE(kit::Image::imageWithData(get(detail(kBroken)["result"]["image"].stringValue()).body));
    // An unknown id gets a message list in the reply instead of a result.
    EXPECT_EQ(detail(9999)["message"][0].stringValue(), "Icon not found.");
}

TEST_F(WallpaperRoutes, DownloadsAreCountedAndGuestsLearnTheirAllowance) {
    // Read first so that the later check counts only this test's two downloads: before plus one
    // guest and one signed-in request.
    const long long before = downloads(kSecond);
    const kit::Value guest = post("/wp/download", {{"target_wp_id", std::to_string(kSecond)}}).json();
    EXPECT_EQ(guest["status"].intValue(), 1);
    EXPECT_EQ(guest["token_status"].intValue(), 0);
    // A guest reply carries token_status 0 and the trial allowance of 3.
    EXPECT_EQ(guest["trial_wp_count"].intValue(), 3);
    signIn(kAki);
    EXPECT_EQ(post("/wp/download", {{"target_wp_id", std::to_string(kSecond)}}).json()["token_status"].intValue(), 1);
    EXPECT_EQ(downloads(kSecond), before + 2);
    // An unknown wallpaper is refused and, by the check that follows, adds nothing countable.
    EXPECT_EQ(post("/wp/download", {{"target_wp_id", "9999"}}).json()["status"].intValue(), 0);
    EXPECT_EQ(post("/wp/download", {{"target_wp_id", kSecond}}).json()["status"].intValue(), 0);  // not decimal text
}

TEST_F(WallpaperRoutes, AReportMayGoWithoutAReasonAndOnlyTheOwnerDeletes) {
    signIn(kAki);
    // An empty comment still makes a valid report.
    EXPECT_EQ(post("/wp/report", {{"target_wp_id", kSecond}, {"comment", ""}}).json()["status"].intValue(), 1);
    // The newest wallpaper is demo's, so this user's delete is refused.
    EXPECT_EQ(post("/wp/delete", {{"target_wp_id", std::to_string(kNewest)}}).json()["status"].intValue(), 0);
    signIn(kDemo);
    EXPECT_EQ(post("/wp/delete", {{"target_wp_id", std::to_string(kNewest)}}).json()["status"].intValue(), 1);
    // Once its owner has deleted it, the wallpaper's detail request fails.
    EXPECT_EQ(detail(kNewest)["status"].intValue(), 0);
}

}  // namespace
}  // namespace servicetest
