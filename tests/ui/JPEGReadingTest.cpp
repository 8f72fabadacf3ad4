#include <gtest/gtest.h>

// jpeglib.h needs stdio's FILE and size_t declared first.
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/Image.h"
#include "ui/PictureReading.h"

namespace {

using kit::Image;
using kit::PictureFault;
using Ink = std::array<std::uint8_t, 4>;  // cyan, magenta, yellow, black: 255 is full ink

// Four inks, one to each 8 x 8 block of a 16 x 16 picture, so that every block is of one colour.
constexpr Ink kInks[4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {40, 200, 120, 0}, {30, 60, 90, 100}};

// A JPEG of kInks stored as `space` (CMYK or YCCK), with or without Adobe's marker; with it, the
// inks are stored inverted, as Adobe's files store them.
kit::Data inkJPEG(J_COLOR_SPACE space, bool adobe) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, space);
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::array<JSAMPLE, 16 * 4> row{};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 4; ++c) {
                const std::uint8_t ink = kInks[(y / 8) * 2 + x / 8][static_cast<std::size_t>(c)];
                row[static_cast<std::size_t>(x * 4 + c)] = adobe ? 255 - ink : ink;
            }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    kit::Data bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

TEST(JPEGReadingTest, InksAreReadAsInkOnWhite) {
    const struct {
        const char* name;
        J_COLOR_SPACE space;
        bool adobe;
    } cases[] = {
        {"cmyk", JCS_CMYK, false},
        {"adobe cmyk, inverted", JCS_CMYK, true},
        {"adobe ycck, inverted", JCS_YCCK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [image, fault] = Image::readData(inkJPEG(c.space, c.adobe));
        ASSERT_TRUE(image) << static_cast<int>(fault);
        ASSERT_EQ(image->width(), 16);
        ASSERT_EQ(image->height(), 16);
        for (int block = 0; block < 4; ++block) {
            const Ink& ink = kInks[block];
            const std::uint8_t* pixel =
                &image->rgba()[((static_cast<std::size_t>(block / 2) * 8 + 4) * 16 + (block % 2) * 8 + 4) * 4];
            for (int channel = 0; channel < 3; ++channel) {
                // White under the channel's ink, then under the black.
                const double expected = (255.0 - ink[static_cast<std::size_t>(channel)]) * (255.0 - ink[3]) / 255;
                EXPECT_NEAR(pixel[channel], expected, 3) << "block " << block << " channel " << channel;
            }
            EXPECT_EQ(pixel[3], 255);
        }
    }
}

// The index just past the JFIF segment that follows the start of an ordinary JPEG.
std::size_t afterFirstSegment(const kit::Data& bytes) { return 4 + (std::size_t{bytes[4]} << 8 | bytes[5]); }

// The index of the first byte of entropy-coded data: just past the start-of-scan segment.
std::size_t scanData(const kit::Data& bytes) {
    for (std::size_t at = 2; at + 3 < bytes.size(); ++at)
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xDA)
            return at + 2 + (std::size_t{bytes[at + 2]} << 8 | bytes[at + 3]);
    return 0;
}

TEST(JPEGReadingTest, ARecoverableWarningLetsThePictureThroughAndDamageRefusesIt) {
    std::vector<std::uint8_t> noise;
    for (int i = 0; i < 32 * 32; ++i)
        noise.insert(noise.end(), {std::uint8_t(i * 37), std::uint8_t(i * 11), std::uint8_t(i * 5), 255});
    const kit::Data ordinary = Image::create(32, 32, noise)->jpegData(0.9);
    const auto inserted = [&](std::size_t at, kit::Data bytes) {
        kit::Data out = ordinary;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
        return out;
    };
    kit::Data laterRevision = ordinary;
    laterRevision[11] = 2;  // JFIF 2.01: the major revision after "JFIF\0"
    kit::Data truncated = ordinary;
    truncated.resize(scanData(ordinary) + (ordinary.size() - scanData(ordinary)) / 2);
    const std::size_t midScan = (scanData(ordinary) + ordinary.size()) / 2;
    const struct {
        const char* name;
        kit::Data bytes;
        std::optional<PictureFault> fault;
    } cases[] = {
        {"ordinary", ordinary, std::nullopt},
        {"stray bytes before a marker", inserted(afterFirstSegment(ordinary), {0x12, 0x34, 0x56}), std::nullopt},
        {"stray bytes before the end", inserted(ordinary.size() - 2, {0x00, 0x12}), std::nullopt},
        {"a later JFIF revision", laterRevision, std::nullopt},
        {"a marker amid the scan", inserted(midScan, {0xFF, 0xD4}), PictureFault::Damaged},
        {"cut amid the scan", truncated, PictureFault::Damaged},
    };
    ASSERT_EQ(ordinary[11], 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [image, fault] = Image::readData(c.bytes);
        EXPECT_EQ(image == nullptr, c.fault.has_value());
        if (c.fault) {
            EXPECT_EQ(fault, *c.fault);
        } else if (image) {
            EXPECT_EQ(image->width(), 32);
            EXPECT_EQ(image->height(), 32);
        }
    }
}

}  // namespace
