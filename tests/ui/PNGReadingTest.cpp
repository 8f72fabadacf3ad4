#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PNGWriting.h"
#include "ui/Image.h"

namespace {

using kit::Image;

// A PNG file of one colour type, written with libpng from random samples.
struct PNGForm {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced = false;
    bool transparency = false;            // a tRNS chunk: alphas for a palette, a colour key otherwise
    std::optional<double> gamma = std::nullopt;  // a gAMA chunk
};

// The file of the form, and the same samples without interlacing.
std::pair<kit::Data, kit::Data> randomPNG(const PNGForm& form, int width, int height, std::mt19937& random) {
    const int entries = 1 << std::min(form.bitDepth, 8);
    std::vector<png_color> palette(static_cast<std::size_t>(entries));
    for (auto& colour : palette)
        colour = {static_cast<png_byte>(random()), static_cast<png_byte>(random()), static_cast<png_byte>(random())};
    std::vector<png_byte> alphas(static_cast<std::size_t>(entries));
    for (std::size_t i = 0; i < alphas.size(); ++i) alphas[i] = static_cast<png_byte>(i % 3 == 0 ? 0 : random());
    png_color_16 key{};
    key.gray = key.red = key.green = key.blue = form.bitDepth == 16 ? 0x1234 : 1;

    const int channels = form.colorType == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                         : form.colorType == PNG_COLOR_TYPE_RGB        ? 3
                         : form.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                       : 1;
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * channels * form.bitDepth + 7) / 8;
    const unsigned largest = (1u << form.bitDepth) - 1;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height), std::vector<png_byte>(rowBytes));
    for (auto& row : rows) {
        std::size_t bit = 0;  // samples packed from the most significant bit, 16 bits big-endian
        for (int x = 0; x < width; ++x) {
            // A pixel in four takes the colour key, when there is one.
            const bool keyed = form.transparency && form.colorType != PNG_COLOR_TYPE_PALETTE && random() % 4 == 0;
            for (int c = 0; c < channels; ++c, bit += form.bitDepth) {
                const unsigned sample = keyed ? key.gray : random() & largest;
                if (form.bitDepth == 16) {
                    row[bit / 8] = static_cast<png_byte>(sample >> 8);
                    row[bit / 8 + 1] = static_cast<png_byte>(sample);
                } else {
                    row[bit / 8] |= static_cast<png_byte>(sample << (8 - form.bitDepth - bit % 8));
                }
            }
        }
    }
    const auto chunks = [&](png_structp png, png_infop info) {
        if (form.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), entries);
        if (form.transparency)
            png_set_tRNS(png, info, alphas.data(), form.colorType == PNG_COLOR_TYPE_PALETTE ? entries : 0, &key);
        if (form.gamma) png_set_gAMA(png, info, *form.gamma);
    };
    return {uitest::writePNG(width, height, form.colorType, form.bitDepth, form.interlaced, rows, chunks),
            uitest::writePNG(width, height, form.colorType, form.bitDepth, false, rows, chunks)};
}

// libpng's own reading of the file, as 8-bit sRGB RGBA with straight alpha; a file without gAMA,
// sRGB or iCCP is sRGB at every depth, as viewers take it (libpng alone takes 16 bits as linear).
std::vector<std::uint8_t> referenceDecode(const kit::Data& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;  // after the header, which resets the flags
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

TEST(PNGReadingTest, EveryColourTypeReadsAsLibpngReadsIt) {
    const PNGForm forms[] = {
        {"palette of 8 bits", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette of 2 bits", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"palette of 4 bits with transparency", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey of 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey of 4 bits with a colour key", PNG_COLOR_TYPE_GRAY, 4, false, true},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey with alpha of 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"rgb", PNG_COLOR_TYPE_RGB, 8},
        {"rgb with a colour key", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"rgb of 16 bits", PNG_COLOR_TYPE_RGB, 16},
        {"rgba of 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"grey of 16 bits", PNG_COLOR_TYPE_GRAY, 16},
        {"rgb of 16 bits with a colour key", PNG_COLOR_TYPE_RGB, 16, false, true},
        {"rgb of 16 bits, sRGB gamma", PNG_COLOR_TYPE_RGB, 16, false, false, 1 / 2.2},
        {"rgba of 16 bits, sRGB gamma", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, 1 / 2.2},
        {"rgba of 16 bits, linear gamma", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, 1.0},
        {"rgb of 8 bits, linear gamma", PNG_COLOR_TYPE_RGB, 8, false, false, 1.0},
        {"rgba of 8 bits, gamma 0.8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 0.8},
        {"interlaced palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, true, true},
        {"interlaced grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, true},
        {"interlaced rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"interlaced rgba of 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
    };
    std::mt19937 random(20261216);
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        // Odd sides, so that interlacing passes and sub-byte rows end part way.
        // libpng's simple reader (1.6.39) reads an interlaced file of 16 bits with alpha wrong: the
        // same samples not interlaced are read for the reference.
        const auto [bytes, notInterlaced] = randomPNG(form, 13, 11, random);
        const auto expected = referenceDecode(notInterlaced);
        ASSERT_EQ(expected.size(), 13u * 11 * 4);
        const auto read = Image::imageWithData(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width(), 13);
        EXPECT_EQ(read->height(), 11);
        EXPECT_EQ(read->rgba(), expected);
        // Shown within a box it already fits, it is not reduced.
        const auto shown = Image::imageForShowing(bytes, {13, 11});
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->rgba(), expected);
    }
}

}  // namespace
