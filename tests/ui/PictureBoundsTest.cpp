/*
 * Tests the limits on decoding pictures. Headers that declare too many pixels or too long a side,
 * progressive JPEGs with too many scans, damaged data and files past the byte bound are each
 * refused with their own fault, and the header cases are refused before any decoding is done.
 * Pictures meant for showing are decoded at the smallest size that covers their box. Small helpers
 * rewrite the size fields of tiny JPEG and PNG files, so a header can claim a huge size while the
 * bytes stay small, and the decode counter shows whether decoding was attempted.
 */
#include "ui/PictureBounds.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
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
    // Starts from a real 8 x 8 JPEG, so only the size fields differ from a decodable file.
    kit::Data bytes = Image::filled(8, 8, 0x808080FF)->jpegData(0.8);
    // The search starts past the two-byte start marker and stops while nine bytes are still left
    // after a match to read from.
    for (std::size_t at = 2; at + 9 < bytes.size(); ++at) {
        if (bytes[at] != 0xFF || bytes[at + 1] != 0xC0) continue;  // the baseline frame header
        // In the frame header the marker is followed by a two-byte length and a one-byte
        // precision, so height sits at offsets 5 and 6 and width at 7 and 8, each high byte first.
        bytes[at + 5] = static_cast<std::uint8_t>(height >> 8);
        bytes[at + 6] = static_cast<std::uint8_t>(height);
        bytes[at + 7] = static_cast<std::uint8_t>(width >> 8);
        bytes[at + 8] = static_cast<std::uint8_t>(width);
        return bytes;
    }
    // An empty result means no frame header was found; each test's empty-bytes assert catches it.
    return {};
}

// A PNG whose header declares `width` x `height` over the data of an 8 x 8 picture, for sizes that
// libpng will not write.
kit::Data pngDeclaring(std::uint32_t width, std::uint32_t height) {
    kit::Data bytes = service::plainPNG(8, 8);
    const auto put = [&](std::size_t at, std::uint32_t value) {
        // Writes high byte first, as PNG stores its numbers: byte at gets value >> 24, then >> 16
        // and >> 8, and the last byte the low eight bits.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    put(16, width);  // after the signature, the header's length and its type
    put(20, height);
    // The header's checksum must be recomputed over the new sizes, or the file would read as
    // damaged rather than over its bound; it covers bytes 12 through 28 and is stored from 29.
    put(29, static_cast<std::uint32_t>(crc32(0, &bytes[12], 17)));  // of the type and the 13 bytes of data
    return bytes;
}

TEST(PictureBoundsTest, AHeaderPastABoundIsRefusedForItsCauseBeforeDecoding) {
    using Fault = kit::PictureFault;
    // The cases set the bound at 2048 x 2048 pixels in all and 16384 on any one side: 16384 x 1
    // passes, 16385 x 1 fails on its side, and 2048 x 2049 fails on its area even though both
    // sides are short.
    const struct {
        const char* name;
        kit::Data bytes;
        std::optional<Fault> fault;  // none: it decodes
    } cases[] = {
        {"png at the bound", service::plainPNG(2048, 2048), std::nullopt},
        {"png one row past", service::plainPNG(2048, 2049), Fault::TooManyPixels},
        {"png of 16384 x 16384", service::plainPNG(16384, 16384), Fault::TooManyPixels},
        {"png of one long row", service::plainPNG(16384, 1), std::nullopt},
        {"png of a row one pixel longer", service::plainPNG(16385, 1), Fault::SideOverBound},
        {"png of 100,000 x 1", service::plainPNG(100000, 1), Fault::SideOverBound},
        {"png of 1 x 100,000", service::plainPNG(1, 100000), Fault::SideOverBound},
        {"png of 2,000,000 x 1", pngDeclaring(2000000, 1), Fault::SideOverBound},
        {"jpeg of 8 x 8", jpegDeclaring(8, 8), std::nullopt},
        {"jpeg of 16384 x 16384", jpegDeclaring(16384, 16384), Fault::TooManyPixels},
        {"jpeg one column past", jpegDeclaring(2049, 2048), Fault::TooManyPixels},
        {"jpeg of 20,000 x 8", jpegDeclaring(20000, 8), Fault::SideOverBound},
        {"jpeg of 65,535 x 8", jpegDeclaring(65535, 8), Fault::SideOverBound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        // Bytes this small show that the refusal comes from the header, not from the amount of
        // data.
        EXPECT_LT(c.bytes.size(), 64u * 1024);  // the bytes are small whatever the header says
        const std::size_t before = kit::decodedImageCount();
        const auto [image, fault] = Image::readData(c.bytes);
        EXPECT_EQ(image == nullptr, c.fault.has_value());
        if (c.fault) EXPECT_EQ(fault, *c.fault);
        // A refused header must never reach the decoder, so the decode count rises by one only in
        // the cases that decode.
        EXPECT_EQ(kit::decodedImageCount() - before, c.fault ? 0u : 1u);
    }
}

TEST(PictureBoundsTest, AJPEGPastTheScanBoundOrWithDamagedDataIsRefused) {
    // Four scans of their own, then the second repeated: 100 scans in all at the bound.
    const kit::Data ordinary = service::progressiveJPEG(64, 48, 75);
    kit::Data truncated = ordinary;
    // Cutting off the last third loses scan data, which must be reported as damage rather than
    // give a partial picture.
    truncated.resize(truncated.size() * 2 / 3);
    using Fault = kit::PictureFault;
    // With four scans of their own, 96 repeats make exactly 100 scans and 97 make 101, one past
    // the bound.
    const struct {
        const char* name;
        kit::Data bytes;
        std::optional<Fault> fault;  // none: it decodes
    } cases[] = {
        {"ordinary progressive", ordinary, std::nullopt},
        {"100 scans", service::progressiveJPEG(64, 48, 75, 96), std::nullopt},
        {"101 scans", service::progressiveJPEG(64, 48, 75, 97), Fault::TooManyScans},
        {"a scan repeated 20,000 times", service::progressiveJPEG(64, 48, 75, 20000), Fault::TooManyScans},
        {"truncated", truncated, Fault::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        const auto [image, fault] = Image::readData(c.bytes);
        EXPECT_EQ(image == nullptr, c.fault.has_value());
        if (c.fault) EXPECT_EQ(fault, *c.fault);
        // Progressive data that decodes keeps its full 64 x 48 size.
        if (image) {
            EXPECT_EQ(image->width(), 64);
            EXPECT_EQ(image->height(), 48);
        }
    }
}

TEST(PictureBoundsTest, APictureForShowingIsDecodedNoLargerThanItsBoxNeeds) {
    const kit::Data png = service::plainPNG(2048, 1024);
    const kit::Data jpeg = service::progressiveJPEG(1024, 512, 75);
    // Each expected size is the least that covers the box at the picture's own aspect: 2048 x 1024
    // into 228 x 228 needs 228 rows, so 456 columns, while into 640 x 100 the width decides,
    // giving 320 rows. A box larger than the picture leaves it at full size.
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
        // A reduced picture has too few pixels for a box twice as large, while one at full size
        // still fits it.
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
    // RGBA bytes row by row, four per pixel; the quarter index is y * 2 / height and x * 2 /
    // width, so each quarter is 32 x 16 pixels.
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
                    // Only the quarter whose alpha byte is zero is expected as all zeros; the
                    // other quarters keep their colour bytes as given, whatever their alpha.
                    expected.push_back(channel((colour & 0xFF) == 0 ? 0 : colour, k));
                }
        EXPECT_EQ(shown->rgba(), expected);
    }
}

TEST(PictureBoundsTest, AFilePastTheByteBoundIsNotRead) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "picture-bounds";
    // create_directories does not fail when the folder already exists, so a folder left from an
    // earlier run does not stop the test.
    std::filesystem::create_directories(folder);
    const kit::Data small = Image::filled(4, 3, 0x336699FF)->pngData();
    kit::Data padded = small;  // a picture with bytes after its end, which decoders pass over
    // One byte past the bound, with zeros after the real picture, so the two files differ only in
    // size.
    padded.resize(static_cast<std::size_t>(kit::kLargestPictureBytes) + 1, 0);
    // The padded bytes decode when passed directly, so the refusal below comes from the byte bound
    // on files and not from the data.
    ASSERT_TRUE(Image::imageWithData(padded));

    using Fault = kit::PictureFault;
    ASSERT_TRUE(kit::files::writeAtomically(folder / "small.png", small));
    ASSERT_TRUE(kit::files::writeAtomically(folder / "padded.png", padded));
    // A missing file and a folder are both Unreadable, a different fault from the over-size case.
    const struct {
        std::filesystem::path path;
        std::optional<Fault> fault;  // none: it decodes
    } cases[] = {
        {folder / "small.png", std::nullopt},
        {folder / "padded.png", Fault::TooManyBytes},
        {folder / "missing.png", Fault::Unreadable},
        {folder, Fault::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const auto [image, fault] = kit::readPictureFile(c.path);
        EXPECT_EQ(image == nullptr, c.fault.has_value());
        if (c.fault) EXPECT_EQ(fault, *c.fault);
        if (image) {
            EXPECT_EQ(image->width(), 4);
        }
        // The plain file loader agrees: it gives an image exactly when the bounded read reports no
        // fault.
        EXPECT_EQ(kit::imageWithContentsOfFile(c.path) != nullptr, !c.fault);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
