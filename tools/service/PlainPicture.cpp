/*
 * Encodes a greyscale PNG of one bit a pixel straight into memory through libpng's custom write
 * hook. The same zeroed row is written for every line, so memory holds one row and the growing
 * output, never the whole image. An empty result means libpng failed.
 */
#include "PlainPicture.h"

#include <png.h>

#include <vector>

namespace service {
namespace {

// libpng hands each piece of encoded output here, and it is appended to the kit::Data given as the
// io pointer in png_set_write_fn.
void append(png_structp png, png_bytep bytes, png_size_t length) {
    auto* out = static_cast<kit::Data*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + length);
}

void flush(png_structp) {}

}  // namespace

kit::Data plainPNG(int width, int height) {
    kit::Data bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // One bit a pixel, rounded up to whole bytes: a width of 16384 gives 2048 bytes, a width of 9
    // gives 2.
    std::vector<png_byte> row((static_cast<std::size_t>(width) + 7) / 8, 0);
    // libpng jumps back here on any error, and the caller gets empty data.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, append, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // Every row is the same all-zero row, which level 9 compression shrinks to almost nothing.
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace service
