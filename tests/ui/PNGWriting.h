#pragma once
// PNG files in forms the platform does not write (every colour type and depth, interlaced, with
// tRNS or gAMA chunks), written with libpng for the tests of the reader.
#include <png.h>

#include <functional>
#include <vector>

#include "foundation/Value.h"
#include "ui/Image.h"

namespace uitest {

// `rows` hold the samples as the file stores them; `chunks` adds PLTE, tRNS, gAMA and the like.
inline kit::Data writePNG(int width, int height, int colorType, int bitDepth, bool interlaced,
                          const std::vector<std::vector<png_byte>>& rows,
                          const std::function<void(png_structp, png_infop)>& chunks = {}) {
    kit::Data bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, png_size_t size) {
            auto* out = static_cast<kit::Data*>(png_get_io_ptr(writer));
            out->insert(out->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (chunks) chunks(png, info);
    std::vector<png_bytep> pointers;
    for (const auto& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// The picture as an 8-bit RGBA PNG, interlaced or not.
inline kit::Data pngOf(const kit::Image& image, bool interlaced) {
    std::vector<std::vector<png_byte>> rows;
    const std::size_t stride = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = image.rgba().data() + static_cast<std::size_t>(y) * stride;
        rows.emplace_back(row, row + stride);
    }
    return writePNG(image.width(), image.height(), PNG_COLOR_TYPE_RGB_ALPHA, 8, interlaced, rows);
}

}  // namespace uitest
