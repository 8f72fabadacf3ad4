/*
 * Checks over HTTP how the local service serves pictures: the addresses the list routes give for
 * their items lead to PNGs of each kind's size, names outside the data are refused, and a
 * configured file stands in for the data's picture of the same name. Each test asks through the
 * fixture's post and get, and picture() turns a reply into a decoded image while checking its
 * status and type.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "LocalServiceFixture.h"
#include "Server.h"
#include "foundation/FileIO.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

using Pictures = LocalServiceTest;

// Expects status 200 and a PNG content type, then decodes the body; these expectations only mark
// the test failed, so callers still need ASSERT_TRUE on the null image a bad body gives.
std::shared_ptr<const kit::Image> picture(const Answer& answer) {
    EXPECT_EQ(answer.httpStatus, 200);
    EXPECT_EQ(answer.contentType, "image/png");
    return kit::Image::imageWithData(answer.body);
}

TEST_F(Pictures, ItemPicturesAreServedAsPNGOfTheirKindsSize) {
    const struct {
        const char* path;
        int width;
        int height;  // 0: half the item's "img_height"
    } pages[] = {{"/top/contents", 114, 114}, {"/wp_top/contents", 320, 0}, {"/st_top/contents", 240, 240}};
    // A height of 0 takes the expected height from the reply itself: a wallpaper item with
    // img_height 960 would need a 320 by 480 picture.
    for (const auto& page : pages) {
        SCOPED_TRACE(page.path);
        const kit::Value item = post(page.path).json()["result"]["new"][0];
        auto image = picture(get(item["image"].stringValue()));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), page.width);
        EXPECT_EQ(image->height(), page.height ? page.height : item["img_height"].intValue() / 2);
    }
}

TEST_F(Pictures, NeighbouringThumbnailsDiffer) {
    const kit::Value result = post("/top/contents").json()["result"];
    auto first = picture(get(result["new"][0]["image"].stringValue()));
    auto second = picture(get(result["new"][1]["image"].stringValue()));
    ASSERT_TRUE(first && second);
    // Comparing the raw pixels shows that neighbouring items get pictures of their own rather than
    // one shared thumbnail.
    EXPECT_NE(first->rgba(), second->rgba());
    // Each of the other lists in the reply must give a first entry whose address decodes as a
    // picture.
    for (const char* list : {"special", "user", "cpi", "home_image"}) {
        SCOPED_TRACE(list);
        EXPECT_TRUE(picture(get(result[list][0]["image"].stringValue())));
    }
}

TEST_F(Pictures, OnlyKnownPictureNamesAreServed) {
    // Escaped dots, a NUL, a subfolder and the store's own file name must all miss, so only a name
    // known to the data is served.
    for (const char* path : {"/img/", "/img/nope.png", "/img/service.sqlite", "/img/..%2Fservice.sqlite",
                             "/img/%2E%2E/service.sqlite", "/img/.hidden", "/img/icon_1.png%00", "/img/a/icon_1.png",
                             "/service.sqlite", "/top/contents"}) {
        SCOPED_TRACE(path);
        const auto answer = get(path);
        EXPECT_EQ(answer.httpStatus, std::string_view(path).starts_with("/img/") ? 404 : 405);  // only POST elsewhere
        // No error body may decode as an image, whatever the status.
        EXPECT_FALSE(kit::Image::imageWithData(answer.body));
    }
    // The valid name at the end shows that the refusals come from the names, not from a service
    // that serves nothing.
    EXPECT_EQ(get("/img/icon_1.png").httpStatus, 200);
}

TEST_F(Pictures, APictureFileStandsInForTheDatasPictureOfItsName) {
    const auto file = home / "served.png";
    // A 3 by 2 picture encoded once, so the served body can be compared byte for byte with the
    // file.
    const kit::Data bytes = kit::Image::filled(3, 2, 0x102030FF)->pngData();
    ASSERT_TRUE(kit::files::writeAtomically(file, bytes));
    service::Options options;
    // icon_2.png points at a file that does not exist; the test expects 404 for it, not a fall
    // back to the data's picture.
    options.pictureFiles = {{"icon_1.png", file}, {"icon_2.png", home / "missing.png"}};
    restart(options);

    const auto served = get("/img/icon_1.png");
    EXPECT_EQ(served.httpStatus, 200);
    EXPECT_EQ(served.body, bytes);
    EXPECT_EQ(get("/img/icon_2.png").httpStatus, 404);
    // A name without a file entry is still served from the data.
    EXPECT_TRUE(picture(get("/img/icon_3.png")));
}

}  // namespace
}  // namespace servicetest
