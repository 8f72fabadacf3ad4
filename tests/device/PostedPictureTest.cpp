// A photo of a person's own, handed to the post tab from a file, is what the icon form posts: the
// picture shrunk to 144 x 144, each pixel the average of what it covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LaunchedShellTest.h"
#include "ScreenWalk.h"
#include "Shell.h"
#include "driver/FrontScreen.h"
#include "foundation/FileIO.h"
#include "posting/PostIconMainViewController.h"
#include "ui/Image.h"

namespace device {
namespace {

using PostedPictureTest = LaunchedShellTest;

TEST_F(PostedPictureTest, AStripedPhotoIsPostedAsItsGrey) {
    // 1536 x 2048 of one-pixel stripes of black and white, 128 on average.
    std::vector<std::uint8_t> stripes;
    for (int y = 0; y < 2048; ++y)
        for (int x = 0; x < 1536; ++x) {
            const std::uint8_t v = x % 2 ? 255 : 0;
            stripes.insert(stripes.end(), {v, v, v, 255});
        }
    const auto file = home / "stripes.png";
    ASSERT_TRUE(kit::files::writeAtomically(
        file, kit::Image::create(1536, 2048, std::move(stripes))->pngData(kit::Image::PNGEncoding::Fast)));

    std::string script;
    for (const std::string& step :
         signedIn({"tab 2", "load finish", "tap Agree", "tap Icon", "alert \"Choose from library\"",
                   "picture \"" + file.string() + "\""}))
        script += step + "\n";
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runShell(in, out, err, {}), 0) << err.str();

    const auto form = std::dynamic_pointer_cast<PostIconMainViewController>(
        kit::driver::FrontScreen::current().controller());
    ASSERT_TRUE(form) << out.str();
    const auto posted = form->getIconImage();
    ASSERT_TRUE(posted);
    ASSERT_EQ(posted->width(), 144);
    ASSERT_EQ(posted->height(), 144);
    // Each pixel covers 10 2/3 stripes, of which white fill half, give or take half a stripe:
    // 127.5 give or take 12.
    int darkest = 255;
    int lightest = 0;
    for (std::size_t at = 0; at < posted->rgba().size(); at += 4) {
        const std::uint8_t* pixel = &posted->rgba()[at];
        ASSERT_EQ(pixel[3], 255);
        darkest = std::min({darkest, int(pixel[0]), int(pixel[1]), int(pixel[2])});
        lightest = std::max({lightest, int(pixel[0]), int(pixel[1]), int(pixel[2])});
    }
    EXPECT_GE(darkest, 115);
    EXPECT_LE(lightest, 140);
}

}  // namespace
}  // namespace device
