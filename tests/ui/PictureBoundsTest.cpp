#include "ui/PictureBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "PlainPicture.h"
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
