#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

#include "PNGWriting.h"
#include "foundation/Geometry.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RowReduction.h"

namespace {

using kit::Image;
using Pixel = std::array<std::uint8_t, 4>;
using Pixels = std::vector<std::uint8_t>;

Pixels pixelsOf(int width, int height, const std::function<Pixel(int x, int y)>& at) {
    Pixels out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (std::uint8_t channel : at(x, y)) out.push_back(channel);
    return out;
}

Pixels randomPicture(int width, int height, std::mt19937& random, bool opaque) {
    return pixelsOf(width, height, [&](int, int) {
        // Alphas of 0 and 255 often, as at the edge of a shape.
        const unsigned roll = random() % 4;
        const auto alpha = static_cast<std::uint8_t>(opaque || roll == 0 ? 255 : roll == 1 ? 0 : random());
        return Pixel{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                     static_cast<std::uint8_t>(random()), alpha};
    });
}

// The pixels reduced for `box`, their rows given one by one or, as an interlaced PNG's, all at once.
Pixels reduce(const Pixels& pixels, int width, int height, kit::PixelBox box, bool allAtOnce, int& outWidth,
              int& outHeight) {
    kit::RowReduction rows(box);
    rows.begin(width, height);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (allAtOnce) {
        std::copy(pixels.begin(), pixels.end(), rows.allRows());
        rows.addAllRows();
    } else {
        for (int y = 0; y < height; ++y) {
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * stride), stride, rows.row());
            rows.addRow();
        }
    }
    return rows.finish(outWidth, outHeight);
}

// num / den rounded half up, as a person would round the average.
std::uint8_t roundedHalfUp(std::uint64_t num, std::uint64_t den) {
    return static_cast<std::uint8_t>((2 * num + den) / (2 * den));
}

TEST(PictureReductionTest, ABlockAveragesItsColourWeightedByAlpha) {
    const Pixel clear{0, 0, 0, 0};
    const struct {
        const char* name;
        std::function<Pixel(int x, int y)> at;  // over a block of 4 x 4
        Pixel expected;
    } cases[] = {
        {"checkerboard of opaque and transparent black",
         [&](int x, int y) { return (x + y) % 2 ? Pixel{200, 100, 50, 255} : clear; }, Pixel{200, 100, 50, 128}},
        {"alpha ramp over a transparent white",
         [](int x, int) {
             const Pixel columns[] = {{255, 255, 255, 0}, {30, 60, 90, 85}, {60, 120, 180, 170}, {90, 0, 45, 255}};
             return columns[x];
         },
         // (30 * 85 + 60 * 170 + 90 * 255) / 510 and so on; blue is 97.5, rounded up.
         Pixel{70, 50, 98, 128}},
        {"half-transparent edge over transparent black",
         [&](int x, int) { return x < 2 ? Pixel{240, 40, 120, 128} : clear; }, Pixel{240, 40, 120, 64}},
        {"translucent all over", [](int, int) { return Pixel{51, 102, 153, 77}; }, Pixel{51, 102, 153, 77}},
        {"a faint pixel that rounds to nothing",
         [&](int x, int y) { return x == 1 && y == 2 ? Pixel{255, 255, 255, 7} : clear; }, clear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixels pixels = pixelsOf(4, 4, c.at);
        for (const bool allAtOnce : {false, true}) {
            int width = 0;
            int height = 0;
            const Pixels reduced = reduce(pixels, 4, 4, {1, 1}, allAtOnce, width, height);
            ASSERT_EQ(width, 1);
            ASSERT_EQ(height, 1);
            EXPECT_EQ(reduced, Pixels(c.expected.begin(), c.expected.end())) << "all at once: " << allAtOnce;
        }
    }
}

TEST(PictureReductionTest, OpaqueBlocksAverageTheirPlainColour) {
    std::mt19937 random(7);
    for (const int block : {2, 3, 4, 5, 8}) {
        SCOPED_TRACE(block);
        const int blocksAcross = 3;
        const int blocksDown = 2;
        const int width = block * blocksAcross;
        const int height = block * blocksDown;
        const Pixels pixels = randomPicture(width, height, random, true);
        int outWidth = 0;
        int outHeight = 0;
        const Pixels reduced = reduce(pixels, width, height, {blocksAcross, blocksDown}, false, outWidth, outHeight);
        ASSERT_EQ(outWidth, blocksAcross);
        ASSERT_EQ(outHeight, blocksDown);
        for (int by = 0; by < blocksDown; ++by) {
            for (int bx = 0; bx < blocksAcross; ++bx) {
                for (int c = 0; c < 4; ++c) {
                    std::uint64_t sum = 0;
                    for (int y = by * block; y < (by + 1) * block; ++y)
                        for (int x = bx * block; x < (bx + 1) * block; ++x)
                            sum += pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c];
                    EXPECT_EQ(reduced[(static_cast<std::size_t>(by) * blocksAcross + bx) * 4 + c],
                              roundedHalfUp(sum, std::uint64_t(block) * block))
                        << bx << "," << by << " channel " << c;
                }
            }
        }
    }
}

// Opaque greys, row by row.
Pixels greys(std::initializer_list<std::uint8_t> values) {
    Pixels out;
    for (const std::uint8_t v : values) out.insert(out.end(), {v, v, v, 255});
    return out;
}

TEST(PictureReductionTest, ResizingAveragesWhereItShrinksBlendsWhereItGrowsAndWeightsColourByAlpha) {
    const struct {
        const char* name;
        int width, height;
        Pixels pixels;
        int toWidth, toHeight;
        Pixels expected;
    } cases[] = {
        // Each drawn pixel covers 2.5: shares 1, 1, 0.5 | 0.5, 1, 1 of 2.5.
        {"five to two", 5, 1, greys({10, 20, 30, 40, 50}), 2, 1, greys({18, 42})},
        // Shares 3/4, 1/4 | 1/2, 1/2 | 1/4, 3/4.
        {"four to three", 4, 1, greys({0, 40, 80, 120}), 3, 1, greys({10, 60, 110})},
        // The centre lends 0.2 x 0.2 of itself to each drawn pixel, (1, 1) 0.4 x 0.4 to the first.
        {"five by five to two by two", 5, 5,
         greys({0, 0, 0, 0, 0, 0, 250, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 2, 2,
         greys({50, 10, 10, 10})},
        // Centres at 0, 0.4, 1, 1.6 and 2 (clamped) of the source.
        {"three to five", 3, 1, greys({0, 100, 200}), 5, 1, greys({0, 40, 100, 160, 200})},
        // Shares 2/3, 1/3 | 1/3, 2/3 across; down, the first row, half of each, the second row.
        {"averaged across, blended down", 3, 2, greys({0, 90, 180, 30, 120, 210}), 2, 3,
         greys({30, 150, 45, 165, 60, 180})},
        {"channels apart", 5, 1,
         {10, 200, 0, 255, 20, 100, 0, 255, 30, 0, 255, 255, 40, 0, 0, 255, 50, 0, 0, 255}, 2, 1,
         {18, 120, 51, 255, 42, 0, 51, 255}},
        // Opaque red beside transparent black, stretched: the red fades, it does not darken.
        {"edge stretched", 2, 1, {255, 0, 0, 255, 0, 0, 0, 0}, 4, 1,
         {255, 0, 0, 255, 255, 0, 0, 191, 255, 0, 0, 64, 0, 0, 0, 0}},
        // Alpha 0.75 rounds to 1 and keeps the colour; 0.25 rounds to 0, and so does the colour.
        {"faint edge stretched", 2, 1, {255, 255, 255, 1, 0, 0, 0, 0}, 4, 1,
         {255, 255, 255, 1, 255, 255, 255, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"checkerboard halved", 4, 4,
         pixelsOf(4, 4, [](int x, int y) { return (x + y) % 2 ? Pixel{200, 100, 50, 255} : Pixel{}; }), 2, 2,
         pixelsOf(2, 2, [](int, int) { return Pixel{200, 100, 50, 128}; })},
        {"alpha ramp halved", 2, 1, {30, 60, 90, 85, 90, 0, 45, 255}, 1, 1, {75, 15, 56, 170}},
        // Shares 0.4, 0.4, 0.2 | 0.2, 0.4, 0.4: the transparent blue lends nothing.
        {"five to two beside transparent blue", 5, 1,
         {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0}, 2, 1,
         {170, 85, 0, 153, 0, 255, 0, 51}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto resized = Image::create(c.width, c.height, c.pixels)->resized(c.toWidth, c.toHeight);
        ASSERT_TRUE(resized);
        EXPECT_EQ(resized->rgba(), c.expected);
    }
}

// One-pixel stripes of black and white, across (columns alternate) or down (rows alternate).
std::shared_ptr<const Image> stripes(int width, int height, bool across) {
    return Image::create(width, height, pixelsOf(width, height, [&](int x, int y) {
                             const auto v = static_cast<std::uint8_t>((across ? x : y) % 2 ? 255 : 0);
                             return Pixel{v, v, v, 255};
                         }));
}

// A picture drawn smaller than it is shows its stripes averaged over the area each drawn pixel
// covers, however much smaller, on a canvas of any scale; drawn again at that size, it is not
// averaged again.
TEST(PictureReductionTest, APictureDrawnSmallerIsAveragedOnceForItsSize) {
    const auto wide = stripes(400, 3, true);
    const struct {
        const char* name;
        std::shared_ptr<const Image> picture;
        double scale;  // the canvas's pixels a point
        int toWidth, toHeight;
        std::vector<std::uint8_t> greys;  // of the drawn pixels along the stripes, repeating
    } cases[] = {
        // Five stripes to four pixels, each covering 1.25: black 1 and white 0.25 give 255 / 5.
        {"stripes across, 400 to 320", wide, 1, 320, 3, {51, 153, 153, 51, 204, 102, 102, 204}},
        {"the same stripes, 400 to 200", wide, 1, 200, 3, {128}},
        {"stripes down, 400 to 320 at twice the scale", stripes(5, 400, false), 2, 5, 320,
         {51, 153, 153, 51, 204, 102, 102, 204}},
        // Twenty stripes to a pixel: half of white, however the shares of 1/20 add up.
        {"stripes across, 640 to 32", stripes(640, 2, true), 1, 32, 2, {128}},
        // 35 stripes to a pixel: 17 or 18 of them white.
        {"stripes down, 700 to 20 at twice the scale", stripes(4, 700, false), 2, 4, 20, {124, 131}},
        // Ten stripes to three pixels of 3 1/3: 4, 5 and 6 tenths white.
        {"both sides", stripes(300, 200, true), 1, 90, 70, {102, 128, 153}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool across = c.picture->width() > c.picture->height();
        const Pixels expected = pixelsOf(c.toWidth, c.toHeight, [&](int x, int y) {
            const std::uint8_t v = c.greys[static_cast<std::size_t>(across ? x : y) % c.greys.size()];
            return Pixel{v, v, v, 255};
        });
        const kit::Rect area(0, 0, c.toWidth / c.scale, c.toHeight / c.scale);
        for (int time = 0; time < 2; ++time) {  // and again, as a screen is drawn again
            const std::size_t shrinks = kit::pictureShrinkCount();
            kit::Canvas canvas(area, c.scale);
            canvas.image(c.picture, area);
            EXPECT_EQ(kit::pictureShrinkCount() - shrinks, time == 0 ? 1u : 0u) << "time " << time;
            const auto drawn = canvas.picture();
            ASSERT_EQ(drawn->width(), c.toWidth);
            ASSERT_EQ(drawn->height(), c.toHeight);
            EXPECT_EQ(drawn->rgba(), expected) << "time " << time;
        }
    }
}

// A photo of one-pixel stripes of black and white is grey on average, and so is every pixel of it
// shrunk: a drawn pixel covers L stripes, of which white fill L / 2 give or take 1/2.
TEST(PictureReductionTest, StripesShrinkToTheirGrey) {
    const int width = 1536;
    const int height = 2048;
    for (const bool across : {true, false}) {
        Pixels pixels(static_cast<std::size_t>(width) * height * 4, 255);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((across ? x : y) % 2 == 0)
                    std::fill_n(&pixels[(static_cast<std::size_t>(y) * width + x) * 4], 3, 0);
        const auto photo = Image::create(width, height, std::move(pixels));
        for (const int side : {144, 114}) {
            SCOPED_TRACE(testing::Message() << (across ? "stripes across" : "stripes down") << " to " << side);
            const auto shrunk = photo->resized(side, side);
            ASSERT_TRUE(shrunk);
            const double covered = static_cast<double>(across ? width : height) / side;
            const double within = 127.5 / covered + 0.5;
            int lowest = 255;
            int highest = 0;
            for (std::size_t at = 0; at < shrunk->rgba().size(); at += 4) {
                const std::uint8_t* p = &shrunk->rgba()[at];
                ASSERT_EQ(p[3], 255);
                ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]);
                lowest = std::min<int>(lowest, p[0]);
                highest = std::max<int>(highest, p[0]);
            }
            EXPECT_GE(lowest, 127.5 - within);
            EXPECT_LE(highest, 127.5 + within);
        }
    }
}

// What showing a picture within a box means: the whole picture as it is when it does not pass the
// box; otherwise in blocks of the largest side that fit the covering size, each block's colour
// averaged weighted by alpha (0 where the block's alpha rounds to 0), then resized to the
// covering size.
Pixels reducedByDefinition(const Image& whole, int toWidth, int toHeight) {
    if (whole.width() == toWidth && whole.height() == toHeight) return whole.rgba();
    const int block = std::max(std::min(whole.width() / toWidth, whole.height() / toHeight), 1);
    if (block == 1) return whole.resized(toWidth, toHeight)->rgba();
    const int width = whole.width() / block;
    const int height = whole.height() / block;
    Pixels averaged;
    for (int by = 0; by < height; ++by) {
        for (int bx = 0; bx < width; ++bx) {
            double alphas = 0;
            double colours[3] = {};
            for (int y = by * block; y < (by + 1) * block; ++y) {
                for (int x = bx * block; x < (bx + 1) * block; ++x) {
                    const std::uint8_t* p = &whole.rgba()[(static_cast<std::size_t>(y) * whole.width() + x) * 4];
                    alphas += p[3];
                    for (int c = 0; c < 3; ++c) colours[c] += double(p[c]) * p[3];
                }
            }
            const auto alpha = static_cast<std::uint8_t>(std::lround(alphas / (block * block)));
            for (double colour : colours)
                averaged.push_back(alpha == 0 ? 0 : static_cast<std::uint8_t>(std::lround(colour / alphas)));
            averaged.push_back(alpha);
        }
    }
    if (width == toWidth && height == toHeight) return averaged;
    return Image::create(width, height, averaged)->resized(toWidth, toHeight)->rgba();
}

TEST(PictureReductionTest, APNGDecodedForShowingIsTheWholePictureReduced) {
    std::mt19937 random(2026);
    for (int i = 0; i < 16; ++i) {
        const int width = 1 + static_cast<int>(random() % 64);
        const int height = 1 + static_cast<int>(random() % 64);
        const kit::PixelBox box{1 + static_cast<int>(random() % width), 1 + static_cast<int>(random() % height)};
        const auto picture = Image::create(width, height, randomPicture(width, height, random, false));
        for (const bool interlaced : {false, true}) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << " for " << box.width << "x" << box.height
                                            << (interlaced ? " interlaced" : ""));
            const kit::Data bytes = uitest::pngOf(*picture, interlaced);
            const auto whole = Image::imageWithData(bytes);
            const auto shown = Image::imageForShowing(bytes, box);
            ASSERT_TRUE(whole && shown);
            EXPECT_EQ(whole->rgba(), picture->rgba());
            EXPECT_GE(shown->width(), box.width);
            EXPECT_GE(shown->height(), box.height);
            EXPECT_EQ(shown->rgba(), reducedByDefinition(*whole, shown->width(), shown->height()));
        }
    }
}

}  // namespace
