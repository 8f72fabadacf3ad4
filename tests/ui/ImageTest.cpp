/*
 * Tests pictures looked up by name, how image and button views describe the picture they hold,
 * resizing with both samplings, PNG and JPEG round trips, stretchable caps, and name lookups
 * racing registrations on another thread. Names may be looked up without being registered, and
 * registering changes what later lookups return. The fixture therefore clears the name registry
 * after each test, so one test's registrations never reach another.
 */
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>

#include "support/PixelRange.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace {

using kit::Image;

class ImageTest : public ::testing::Test {
protected:
    void TearDown() override { Image::resetNamed(); }
};

TEST_F(ImageTest, NamedImageKeepsItsNameAndRegisteredSize) {
    // The name was never registered here, yet a picture still comes back, sized 1 by 1.
    auto placeholder = Image::imageNamed("noimage_icon.png");
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->name(), "noimage_icon.png");
    EXPECT_EQ(placeholder->size(), (kit::Size{1, 1}));
    EXPECT_EQ(Image::imageNamed("noimage_icon.png"), placeholder);  // one object per name
    EXPECT_EQ(Image::imageNamed(""), nullptr);

    Image::registerNamed("nav_bar.png", {320, 44});
    auto bar = Image::imageNamed("nav_bar.png");
    EXPECT_EQ(bar->size(), (kit::Size{320, 44}));
    EXPECT_EQ(bar->displayName(), "nav_bar.png");
    // A registered size brings pixels with it: 320 × 44 × 4 bytes, which is 56,320 RGBA bytes.
    EXPECT_EQ(bar->rgba().size(), 320u * 44 * 4);
}

TEST_F(ImageTest, ViewsShowWhichPictureTheyHold) {
    auto view = kit::ImageView::withImage(Image::imageNamed("wp_no_image_2.png"));
    kit::Dict shown;
    view->describe(shown);
    EXPECT_EQ(shown["image"].stringValue(), "wp_no_image_2.png");
    EXPECT_EQ(view->frame().size, (kit::Size{0, 0}));  // no artwork: nothing to size to
    view->setCenter({160, 315});
    EXPECT_EQ(view->frame(), (kit::Rect{160, 315, 0, 0}));  // the point it was laid out at

    // A picture without a name is described by its pixel width and height instead.
    view->setImage(Image::filled(3, 2, 0xFF0000FF));
    kit::Dict unnamed;
    view->describe(unnamed);
    EXPECT_EQ(unnamed["image"].stringValue(), "3x2");
}

TEST_F(ImageTest, StretchedDrawHasTheExactSize) {
    auto source = Image::filled(7, 5, 0x336699FF, "frame.png");
    // The sizes cover growing to square, growing to tall, and shrinking the 7 by 5 source to a
    // single pixel. The far corner pixel shows that the whole area is drawn.
    for (auto size : {std::pair{144, 144}, std::pair{640, 960}, std::pair{1, 1}}) {
        auto drawn = source->resized(size.first, size.second);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->width(), size.first);
        EXPECT_EQ(drawn->height(), size.second);
        EXPECT_EQ(drawn->scale(), 1);
        const std::array<std::uint8_t, 4> colour{0x33, 0x66, 0x99, 0xFF};
        EXPECT_EQ(support::pixel(*drawn, size.first - 1, size.second - 1), colour);
        EXPECT_TRUE(drawn->name().empty());
    }
    // A width or height of zero or less gives no picture.
    EXPECT_EQ(source->resized(0, 10), nullptr);
    EXPECT_EQ(source->resized(10, -1), nullptr);
}

TEST_F(ImageTest, NearestKeepsPixelsAndBilinearBlends) {
    // Black then white, stretched from 2 to 4 pixels wide.
    auto source = Image::create(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    auto nearest = source->resized(4, 1, Image::Sampling::Nearest);
    auto bilinear = source->resized(4, 1, Image::Sampling::Smooth);
    const std::vector<int> nearestReds{0, 0, 255, 255};
    // These reds fit sampling at pixel centres. Output x maps to source (x + 0.5) / 2 − 0.5, so x
    // 1 reads 0.25 of the way to white (64) and x 2 reads 0.75 (191), with the ends held at the
    // edge pixels.
    const std::vector<int> bilinearReds{0, 64, 191, 255};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(support::pixel(*nearest, x, 0)[0], nearestReds[x]) << x;
        EXPECT_EQ(support::pixel(*bilinear, x, 0)[0], bilinearReds[x]) << x;
    }
}

TEST_F(ImageTest, DecodedPicturesRoundTripWithScale) {
    auto source = Image::filled(4, 6, 0x10FF20FF);
    auto png = Image::imageWithData(source->pngData());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->rgba(), source->rgba());
    // At scale 2 the 4 by 6 pixels measure 2 by 3 in size, while the width in pixels stays 4.
    auto retina = Image::imageWithData(source->pngData(), 2);
    EXPECT_EQ(retina->size(), (kit::Size{2, 3}));
    EXPECT_EQ(retina->width(), 4);
    auto jpeg = Image::imageWithData(source->jpegData(0.8));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width(), 4);
    EXPECT_EQ(Image::imageWithData(kit::dataFromString("not a picture")), nullptr);
    auto cut = source->pngData();
    // A PNG cut in half must be refused, not half decoded.
    cut.resize(cut.size() / 2);
    EXPECT_EQ(Image::imageWithData(cut), nullptr);
}

TEST_F(ImageTest, FastPNGKeepsEveryPixel) {
    std::vector<std::uint8_t> rgba;
    // The bytes vary in every channel, alpha included, so any changed value in the fast PNG round
    // trip shows up in the exact comparison.
    for (int i = 0; i < 16 * 9 * 4; ++i) rgba.push_back(static_cast<std::uint8_t>(i * 37 % 251));
    auto source = Image::create(16, 9, rgba);
    ASSERT_TRUE(source);
    auto fast = Image::imageWithData(source->pngData(Image::PNGEncoding::Fast));
    ASSERT_TRUE(fast);
    EXPECT_EQ(fast->width(), 16);
    EXPECT_EQ(fast->rgba(), source->rgba());
}

TEST_F(ImageTest, StretchableImageKeepsPictureAndCaps) {
    auto background = Image::imageNamed("btn_back.png");
    // Unregistered, btn_back.png is the 1 by 1 placeholder, so the requested cap of 5 is held to
    // 1.
    auto stretchable = background->stretchableImage(5, 2);
    EXPECT_EQ(stretchable->name(), "btn_back.png");
    EXPECT_EQ(stretchable->leftCapWidth(), 1);  // caps stay within the picture
    // Registering 20 by 10 lets a fresh lookup return a picture wide enough for the 5 and 2 caps
    // to stand.
    Image::registerNamed("btn_back.png", {20, 10});
    stretchable = Image::imageNamed("btn_back.png")->stretchableImage(5, 2);
    EXPECT_EQ(stretchable->leftCapWidth(), 5);
    EXPECT_EQ(stretchable->topCapHeight(), 2);
    EXPECT_EQ(stretchable->size(), (kit::Size{20, 10}));

    auto button = kit::Button::create();
    button->setBackgroundImage(stretchable);
    kit::Dict shown;
    button->describe(shown);
    // The button describes its background by the name the stretchable picture kept from its
    // source.
    EXPECT_EQ(shown["background"].stringValue(), "btn_back.png");
}

TEST_F(ImageTest, NamedRegistryIsSafeAcrossThreads) {
    std::thread worker([] {
        // The worker looks up icon0 to icon6 while the main thread registers icon0 to icon4, so
        // lookups and registrations of the same names overlap.
        for (int i = 0; i < 200; ++i) Image::imageNamed("icon" + std::to_string(i % 7));
    });
    for (int i = 0; i < 200; ++i) Image::registerNamed("icon" + std::to_string(i % 5), {2, 2});
    worker.join();
    EXPECT_EQ(Image::imageNamed("icon3")->size(), (kit::Size{2, 2}));
}

}  // namespace
