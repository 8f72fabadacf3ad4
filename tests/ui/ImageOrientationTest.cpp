/*
 * Tests that each of the eight orientations redraws stored pixels the way they are seen, and that
 * EXIF orientation values 1 to 8 map to them. A 3 by 2 picture whose red values are 1 to 6 is
 * oriented, drawn upright and read back as rows of digits. A hand-built EXIF segment is placed
 * into a real JPEG to check that the orientation is read in both byte orders. Damaged,
 * out-of-range and non-JPEG input fall back to Up.
 */
#include <gtest/gtest.h>

#include "support/PixelRange.h"
#include "ui/Image.h"

namespace {

using kit::Image;
using kit::ImageOrientation;

// A 3 × 2 picture whose pixels are told apart by their red value:
//   1 2 3
//   4 5 6
std::shared_ptr<const Image> numbered() {
    std::vector<std::uint8_t> pixels;
    // Each pixel is red n, zero green and blue, and full alpha, laid out row by row. So the top
    // row holds 1, 2, 3 and the bottom row holds 4, 5, 6.
    for (std::uint8_t n = 1; n <= 6; ++n) pixels.insert(pixels.end(), {n, 0, 0, 255});
    return Image::create(3, 2, std::move(pixels));
}

// The red values row by row, each row a string of digits.
std::vector<std::string> rows(const Image& image) {
    std::vector<std::string> found;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        // The red values are 1 to 6, so adding '0' always gives a single digit.
        for (int x = 0; x < image.width(); ++x) row += char('0' + support::pixel(image, x, y)[0]);
        found.push_back(row);
    }
    return found;
}

struct OrientationCase {
    const char* name;
    ImageOrientation orientation;
    int exif;
    // Rows of the picture drawn upright. For the four turned orientations there are three rows of
    // two digits, because the stored 3 by 2 picture is seen as 2 by 3.
    std::vector<std::string> upright;
};

class Orientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(Orientation, DrawsTheStoredPixelsAsSeen) {
    // Only the orientation changes; the stored pixels stay numbered as before. For Right, the
    // stored column 4 over 1 becomes the top row "41".
    const auto seen = numbered()->withOrientation(GetParam().orientation);
    const auto upright = seen->uprightImage();
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->imageOrientation(), ImageOrientation::Up);
    EXPECT_EQ(rows(*upright), GetParam().upright);
    // For the turned cases the upright picture is 2 wide and 3 tall, so this holds only if the
    // seen size is already turned.
    EXPECT_EQ(upright->size(), seen->size());
    EXPECT_EQ(kit::imageOrientationFromExif(GetParam().exif), GetParam().orientation);
}

INSTANTIATE_TEST_SUITE_P(
    AllEight, Orientation,
    testing::Values(OrientationCase{"Up", ImageOrientation::Up, 1, {"123", "456"}},
                    OrientationCase{"UpMirrored", ImageOrientation::UpMirrored, 2, {"321", "654"}},
                    OrientationCase{"Down", ImageOrientation::Down, 3, {"654", "321"}},
                    OrientationCase{"DownMirrored", ImageOrientation::DownMirrored, 4, {"456", "123"}},
                    OrientationCase{"LeftMirrored", ImageOrientation::LeftMirrored, 5, {"14", "25", "36"}},
                    OrientationCase{"Right", ImageOrientation::Right, 6, {"41", "52", "63"}},
                    OrientationCase{"RightMirrored", ImageOrientation::RightMirrored, 7, {"63", "52", "41"}},
                    OrientationCase{"Left", ImageOrientation::Left, 8, {"36", "25", "14"}}),
    [](const testing::TestParamInfo<OrientationCase>& info) { return info.param.name; });

// A JPEG with an EXIF block holding `orientation` in the byte order of `mark` ("II" or "MM").
kit::Data jpegWithExif(const char* mark, int orientation) {
    // A real 4 by 2 JPEG supplies the start marker and image data, and the EXIF segment is placed
    // right after its first two bytes.
    const kit::Data plain = Image::filled(4, 2, 0x808080FF)->jpegData(0.9);
    const bool little = mark[0] == 'I';
    const auto u16 = [little](unsigned v) {
        return little ? kit::Data{std::uint8_t(v), std::uint8_t(v >> 8)} : kit::Data{std::uint8_t(v >> 8), std::uint8_t(v)};
    };
    kit::Data tiff{std::uint8_t(mark[0]), std::uint8_t(mark[1])};
    const auto add = [&tiff](const kit::Data& bytes) { tiff.insert(tiff.end(), bytes.begin(), bytes.end()); };
    // 42 and then an offset of 8 complete the TIFF header. The offset is 8 because the header
    // itself is 2 + 2 + 4 bytes, so the entry list starts right after it.
    add(u16(42));
    add(little ? kit::Data{8, 0, 0, 0} : kit::Data{0, 0, 0, 8});
    add(u16(2));                               // two entries
    // Putting a type 2 (ASCII) entry of count 1 ahead of orientation means the reader must step
    // over an entry rather than read the first one.
    add(u16(0x010F));                          // the maker first
    add(u16(2));
    add(little ? kit::Data{1, 0, 0, 0} : kit::Data{0, 0, 0, 1});
    add({0, 0, 0, 0});
    add(u16(0x0112));
    // Type 3 is a 16-bit value with a count of 1. It fills the first two bytes of the four-byte
    // value field, and the two zeros that follow pad the rest.
    add(u16(3));
    add(little ? kit::Data{1, 0, 0, 0} : kit::Data{0, 0, 0, 1});
    add(u16(unsigned(orientation)));
    add({0, 0});
    kit::Data segment{0xFF, 0xE1};
    // The segment length counts its own two length bytes, the six bytes of "Exif" with two zeros,
    // and the TIFF block.
    const std::size_t length = 2 + 6 + tiff.size();
    segment.push_back(std::uint8_t(length >> 8));
    segment.push_back(std::uint8_t(length));
    for (const char c : std::string("Exif", 4)) segment.push_back(std::uint8_t(c));
    segment.insert(segment.end(), {0, 0});
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    kit::Data bytes(plain.begin(), plain.begin() + 2);
    bytes.insert(bytes.end(), segment.begin(), segment.end());
    bytes.insert(bytes.end(), plain.begin() + 2, plain.end());
    return bytes;
}

TEST(ExifOrientation, IsReadInEitherByteOrderAndTurnsTheSeenSize) {
    for (const char* mark : {"II", "MM"}) {
        for (int value = 1; value <= 8; ++value) {
            SCOPED_TRACE(std::string(mark) + " " + std::to_string(value));
            const kit::Data bytes = jpegWithExif(mark, value);
            EXPECT_EQ(kit::jpegExifOrientation(bytes), value);
            const auto decoded = Image::imageWithData(bytes);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->imageOrientation(), kit::imageOrientationFromExif(value));
            // Values 5 to 8 turn the picture, so the stored 4 by 2 is seen as 2 by 4.
            EXPECT_EQ(decoded->size(), value >= 5 ? (kit::Size{2, 4}) : (kit::Size{4, 2}));
        }
    }
    // Without EXIF, with a damaged block, or a value out of range: up.
    const kit::Data plain = Image::filled(4, 2, 0x808080FF)->jpegData(0.9);
    EXPECT_EQ(kit::jpegExifOrientation(plain), std::nullopt);
    EXPECT_EQ(Image::imageWithData(plain)->imageOrientation(), ImageOrientation::Up);
    kit::Data cut = jpegWithExif("II", 6);
    // Twenty bytes keep the start marker (2), the segment marker and length (4), "Exif" with its
    // zeros (6) and the TIFF header (8), then end before the entry count.
    cut.resize(20);
    EXPECT_EQ(kit::jpegExifOrientation(cut), std::nullopt);
    EXPECT_EQ(Image::imageWithData(jpegWithExif("MM", 9))->imageOrientation(), ImageOrientation::Up);
    EXPECT_EQ(Image::imageWithData(Image::filled(4, 2, 0x808080FF)->pngData())->imageOrientation(), ImageOrientation::Up);
}

}  // namespace
