#include "ui/Image.h"

#include <png.h>
// jpeglib.h needs stdio's FILE and size_t declared first.
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>

#include <algorithm>
#include <cstring>

namespace kit {
namespace {

constexpr int kMaxSide = 16384;

bool isPNG(const Data& bytes) { return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0; }
bool isJPEG(const Data& bytes) { return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF; }

std::shared_ptr<const Image> decodePNG(const Data& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return Image::create(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels));
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void jpegQuiet(j_common_ptr, int) {}

// No C++ object with a destructor may live in a frame that longjmp crosses: the caller owns `pixels`.
bool decodeJPEGInto(const Data& bytes, std::vector<std::uint8_t>& pixels, int& width, int& height) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegQuiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxSide || info.image_height > kMaxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0xFF);
    std::vector<std::uint8_t>* out = &pixels;
    JSAMPROW row = static_cast<JSAMPROW>((*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                                   info.output_width * 3));
    while (info.output_scanline < info.output_height) {
        const auto y = info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
        std::uint8_t* dest = out->data() + static_cast<std::size_t>(y) * info.output_width * 4;
        for (JDIMENSION x = 0; x < info.output_width; ++x) std::memcpy(dest + x * 4, row + x * 3, 3);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool encodeJPEGInto(const Image& image, int quality, unsigned char*& buffer, unsigned long& size) {
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    JSAMPROW row = static_cast<JSAMPROW>((*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                                   info.image_width * 3));
    const std::uint8_t* pixels = image.rgba().data();
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* src = pixels + static_cast<std::size_t>(info.next_scanline) * info.image_width * 4;
        for (JDIMENSION x = 0; x < info.image_width; ++x) std::memcpy(row + x * 3, src + x * 4, 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::shared_ptr<const Image> Image::create(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
    std::shared_ptr<Image> image(new Image());
    image->width_ = width;
    image->height_ = height;
    image->rgba_ = std::move(rgba);
    image->name_ = std::move(name);
    return image;
}

std::shared_ptr<const Image> Image::filled(int width, int height, std::uint32_t rgba, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t colour[4] = {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8),
                                    std::uint8_t(rgba)};
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], colour, 4);
    return create(width, height, std::move(pixels), std::move(name));
}

std::shared_ptr<const Image> Image::imageWithData(const Data& bytes) {
    if (isPNG(bytes)) return decodePNG(bytes);
    if (isJPEG(bytes)) {
        std::vector<std::uint8_t> pixels;
        int width = 0;
        int height = 0;
        if (!decodeJPEGInto(bytes, pixels, width, height)) return nullptr;
        return create(width, height, std::move(pixels));
    }
    return nullptr;
}

Data Image::pngData() const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba_.data(), 0, nullptr)) return {};
    Data bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba_.data(), 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

Data Image::jpegData(double quality) const {
    const int q = static_cast<int>(std::clamp(quality, 0.0, 1.0) * 100 + 0.5);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = encodeJPEGInto(*this, std::max(q, 1), buffer, size);
    Data bytes;
    if (ok && buffer) bytes.assign(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace kit
