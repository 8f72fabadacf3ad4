#include "ui/PictureBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PNGWriting.h"
#include "PlainPicture.h"
#include "ProgressiveJPEG.h"
#include "foundation/FileIO.h"
#include "ui/Image.h"
#include "ui/ImageDecodeCount.h"

namespace {

using kit::Image;

// A JPEG whose frame header declares `width` x `height` over the scan of an 8 x 8 picture: the
// decoder makes up the missing rows, so without a bound it decodes the declared size.
kit::Data jpegDeclaring(int width, int height) {
    kit::Data bytes = Image::filled(8, 8, 0x808080FF)->jpegData(0.8);
    for (std::size_t at = 2; at + 9 < bytes.size(); ++at) {
        if (bytes[at] != 0xFF || bytes[at + 1] != 0xC0) continue;  // the baseline frame header
        bytes[at + 5] = static_cast<std::uint8_t>(height >> 8);
        bytes[at + 6] = static_cast<std::uint8_t>(height);
        bytes[at + 7] = static_cast<std::uint8_t>(width >> 8);
        bytes[at + 8] = static_cast<std::uint8_t>(width);
        return bytes;
    }
    return {};
}

TEST(PictureBoundsTest, AHeaderPastThePixelBoundIsRefusedBeforeDecoding) {
    const struct {
        const char* name;
        kit::Data bytes;
        bool decodes;
    } cases[] = {
        {"png at the bound", service::plainPNG(2048, 2048), true},
        {"png one row past", service::plainPNG(2048, 2049), false},
        {"png of 16384 x 16384", service::plainPNG(16384, 16384), false},
        {"png of one long row", service::plainPNG(16384, 1), true},
        {"jpeg of 8 x 8", jpegDeclaring(8, 8), true},
        {"jpeg of 16384 x 16384", jpegDeclaring(16384, 16384), false},
        {"jpeg one column past", jpegDeclaring(2049, 2048), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        EXPECT_LT(c.bytes.size(), 64u * 1024);  // the bytes are small whatever the header says
        const std::size_t before = kit::decodedImageCount();
        const auto image = Image::imageWithData(c.bytes);
        EXPECT_EQ(image != nullptr, c.decodes);
        EXPECT_EQ(kit::decodedImageCount() - before, c.decodes ? 1u : 0u);
    }
}

TEST(PictureBoundsTest, AJPEGPastTheScanBoundOrWithDamagedDataIsRefused) {
    // Four scans of their own, then the second repeated: 100 scans in all at the bound.
    const kit::Data ordinary = service::progressiveJPEG(64, 48, 75);
    kit::Data truncated = ordinary;
    truncated.resize(truncated.size() * 2 / 3);
    const struct {
        const char* name;
        kit::Data bytes;
        bool decodes;
    } cases[] = {
        {"ordinary progressive", ordinary, true},
        {"100 scans", service::progressiveJPEG(64, 48, 75, 96), true},
        {"101 scans", service::progressiveJPEG(64, 48, 75, 97), false},
        {"a scan repeated 20,000 times", service::progressiveJPEG(64, 48, 75, 20000), false},
        {"truncated", truncated, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        const auto image = Image::imageWithData(c.bytes);
        EXPECT_EQ(image != nullptr, c.decodes);
        if (image) {
            EXPECT_EQ(image->width(), 64);
            EXPECT_EQ(image->height(), 48);
        }
    }
}

TEST(PictureBoundsTest, APictureForShowingIsDecodedNoLargerThanItsBoxNeeds) {
    const kit::Data png = service::plainPNG(2048, 1024);
    const kit::Data jpeg = service::progressiveJPEG(1024, 512, 75);
    const struct {
        const char* name;
        const kit::Data& bytes;
        kit::PixelBox box;
        int width;  // decoded, as the least that covers the box
        int height;
    } cases[] = {
        {"png into a thumbnail", png, {228, 228}, 456, 228},
        {"png into the screen", png, kit::kScreenPixels, 2048, 1024},
        {"png into a wide strip", png, {640, 100}, 640, 320},
        {"jpeg into a thumbnail", jpeg, {228, 228}, 456, 228},
        {"jpeg by an eighth", jpeg, {128, 64}, 128, 64},
        {"jpeg larger than its pixels", jpeg, {2000, 2000}, 1024, 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto whole = Image::imageWithData(c.bytes);
        const auto shown = Image::imageForShowing(c.bytes, c.box);
        ASSERT_TRUE(whole && shown);
        EXPECT_EQ(shown->width(), c.width);
        EXPECT_EQ(shown->height(), c.height);
        // The same picture in points, with all its pixels or enough for the box, but not for more.
        EXPECT_DOUBLE_EQ(shown->size().width, whole->size().width);
        EXPECT_NEAR(shown->size().height, whole->size().height, 1);
        EXPECT_TRUE(shown->showsWithin(c.box));
        const bool reduced = shown->width() < whole->width();
        EXPECT_EQ(shown->showsWithin({c.width * 2, c.height * 2}), !reduced);
        EXPECT_TRUE(whole->showsWithin({4096, 4096}));
    }
}

TEST(PictureBoundsTest, APNGReducedForShowingAveragesItsBlocksInEitherRowOrder) {
    // Four quarters of one colour each, of several strengths.
    constexpr std::uint32_t kQuarters[2][2] = {{0x336699FF, 0xCC330080}, {0x00FF00FF, 0xFFFFFF00}};
    constexpr int kWidth = 64;
    constexpr int kHeight = 32;
    const auto channel = [](std::uint32_t colour, int c) { return static_cast<std::uint8_t>(colour >> (24 - 8 * c)); };
    std::vector<std::uint8_t> pixels(std::size_t{kWidth} * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 4; ++c)
                pixels[(std::size_t(y) * kWidth + x) * 4 + c] = channel(kQuarters[y * 2 / kHeight][x * 2 / kWidth], c);
    const auto picture = Image::create(kWidth, kHeight, pixels);
    const struct {
        const char* name;
        kit::Data bytes;
    } cases[] = {{"top to bottom", picture->pngData()}, {"interlaced", uitest::pngOf(*picture, true)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto whole = Image::imageWithData(c.bytes);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->rgba(), pixels);
        const auto shown = Image::imageForShowing(c.bytes, {16, 8});  // blocks of 4 x 4 pixels
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->width(), 16);
        ASSERT_EQ(shown->height(), 8);
        std::vector<std::uint8_t> expected;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                for (int k = 0; k < 4; ++k) {
                    // The transparent white quarter comes out transparent black.
                    const std::uint32_t colour = kQuarters[y / 4][x / 8];
                    expected.push_back(channel((colour & 0xFF) == 0 ? 0 : colour, k));
                }
        EXPECT_EQ(shown->rgba(), expected);
    }
}

TEST(PictureBoundsTest, AFilePastTheByteBoundIsNotRead) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "picture-bounds";
    std::filesystem::create_directories(folder);
    const kit::Data small = Image::filled(4, 3, 0x336699FF)->pngData();
    kit::Data padded = small;  // a picture with bytes after its end, which decoders pass over
    padded.resize(static_cast<std::size_t>(kit::kLargestPictureBytes) + 1, 0);
    ASSERT_TRUE(Image::imageWithData(padded));

    const struct {
        const char* name;
        const kit::Data& bytes;
        bool decodes;
    } cases[] = {{"small.png", small, true}, {"padded.png", padded, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(kit::files::writeAtomically(folder / c.name, c.bytes));
        const auto image = kit::imageWithContentsOfFile(folder / c.name);
        EXPECT_EQ(image != nullptr, c.decodes);
        if (image) {
            EXPECT_EQ(image->width(), 4);
        }
    }
    EXPECT_EQ(kit::imageWithContentsOfFile(folder / "missing.png"), nullptr);
    EXPECT_EQ(kit::imageWithContentsOfFile(folder), nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace
