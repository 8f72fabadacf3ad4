#include "ui/Image.h"
#include "ui/ImageDecodeCount.h"
#include "ui/PictureBounds.h"
#include "ui/Resampling.h"
#include "ui/RowReduction.h"

#include <png.h>
// jpeglib.h needs stdio's FILE and size_t declared first.
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <variant>

#include "foundation/FileIO.h"

namespace kit {
namespace {

// What refuses a header's size before decoding, if anything: a side past kLongestPictureSide, then
// the pixels past their bound. An empty side is damage.
std::optional<PictureFault> sizeFault(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return PictureFault::Damaged;
    if (width > kLongestPictureSide || height > kLongestPictureSide) return PictureFault::SideOverBound;
    if (width * height > static_cast<std::uint64_t>(kLargestPicturePixels)) return PictureFault::TooManyPixels;
    return std::nullopt;
}

std::atomic<std::size_t> decoded{0};

// The stand-in of a named picture: a translucent plain shape in a colour of the name, edged in
// the same colour at full strength, so that a person can tell pictures apart on the screen; or, for
// a picture texts lie on, its ground (0xRRGGBBAA) all over.
std::vector<std::uint8_t> standInPixels(const std::string& name, int width, int height,
                                        std::optional<std::uint32_t> ground) {
    if (ground) {
        const std::uint8_t colour[4] = {std::uint8_t(*ground >> 24), std::uint8_t(*ground >> 16),
                                        std::uint8_t(*ground >> 8), std::uint8_t(*ground)};
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t at = 0; at < pixels.size(); at += 4) std::memcpy(&pixels[at], colour, 4);
        return pixels;
    }
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    const std::uint8_t colour[3] = {std::uint8_t(96 + (hash & 0x7F)), std::uint8_t(96 + ((hash >> 8) & 0x7F)),
                                    std::uint8_t(96 + ((hash >> 16) & 0x7F))};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const bool edge = width > 2 && height > 2 && (x == 0 || y == 0 || x == width - 1 || y == height - 1);
            std::memcpy(p, colour, 3);
            p[3] = edge ? 0xFF : 0x60;
        }
    }
    return pixels;
}

bool isPNG(const Data& bytes) { return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0; }
bool isJPEG(const Data& bytes) { return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF; }

struct PNGSource {
    const Data* bytes;
    std::size_t at;
};

void readPNG(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PNGSource*>(png_get_io_ptr(png));
    if (count > source->bytes->size() - source->at) png_error(png, "truncated");
    std::memcpy(out, source->bytes->data() + source->at, count);
    source->at += count;
}

void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

// No C++ object with a destructor may live in a frame that longjmp crosses: the caller owns `rows`.
// Every form of PNG comes out as 8-bit RGBA in sRGB, row by row (an interlaced one whole, as its
// passes need every row). Nothing, or the fault that refuses the bytes.
std::optional<PictureFault> decodePNGInto(const Data& bytes, RowReduction& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngWarning);
    if (!png) return PictureFault::Damaged;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PictureFault::Damaged;
    }
    PNGSource source{&bytes, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PictureFault::Damaged;
    }
    png_set_read_fn(png, &source, readPNG);
    // The header's sides are bounded below, by their cause; libpng's own lesser limit would call a
    // long side damage.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(png, info);
    if (const auto fault = sizeFault(png_get_image_width(png, info), png_get_image_height(png, info))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fault;
    }
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // The pixels come as sRGB; a file of no stated gamma is taken as sRGB at every depth.
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    rows.begin(static_cast<int>(width), static_cast<int>(height));
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (passes == 1) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, rows.row(), nullptr);
            rows.addRow();
        }
    } else {
        std::uint8_t* all = rows.allRows();
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, all + y * stride, nullptr);
        rows.addAllRows();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    PictureFault fault;  // what the jump refuses the bytes for
};

[[noreturn]] void jpegRefuse(j_common_ptr info, PictureFault fault) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    error->fault = fault;
    std::longjmp(error->jump, 1);
}

// libjpeg's own bound on a side, below which kLongestPictureSide lies, is a side's fault too.
void jpegFail(j_common_ptr info) {
    jpegRefuse(info, info->err->msg_code == JERR_IMAGE_TOO_BIG ? PictureFault::SideOverBound : PictureFault::Damaged);
}

// Stray bytes between segments are passed over, and an unknown JFIF revision only names the header's
// version: the pixels are still the file's. Every other warning is of data the library would make up
// (a premature end, a bad code, a lost restart, scans out of order, a guessed colour transform),
// which for bytes from outside is damage.
void jpegWarning(j_common_ptr info, int level) {
    if (level >= 0) return;  // a trace
    const int code = info->err->msg_code;
    if (code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR) return;
    jpegRefuse(info, PictureFault::Damaged);
}

void jpegScanBound(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMostJPEGScans)
        jpegRefuse(info, PictureFault::TooManyScans);
}

// A channel of ink on white: what is left of the white under `ink` and black `key`, each given as
// the white it leaves (255 - ink), rounded.
std::uint8_t inkedChannel(unsigned left, unsigned keyLeft) {
    return static_cast<std::uint8_t>((left * keyLeft + 127) / 255);
}

// The eighths (1 to 8) to scale a picture of width x height by while decoding, the least that still
// covers the box.
int jpegEighths(JDIMENSION width, JDIMENSION height, PixelBox box) {
    for (std::uint64_t eighths = 1; eighths < 8; ++eighths)
        if (width * eighths >= static_cast<std::uint64_t>(box.width) * 8 &&
            height * eighths >= static_cast<std::uint64_t>(box.height) * 8)
            return static_cast<int>(eighths);
    return 8;
}

// No C++ object with a destructor may live in a frame that longjmp crosses: the caller owns `rows`.
// `box` (its sides as stored) lets the decoder scale down by eighths while still covering it.
// Nothing, or the fault that refuses the bytes.
std::optional<PictureFault> decodeJPEGInto(const Data& bytes, const PixelBox* box, RowReduction& rows,
                                           int& fullWidth) {
    jpeg_decompress_struct info{};
    JpegError error{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegWarning;
    progress.progress_monitor = jpegScanBound;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return error.fault;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (const auto fault = sizeFault(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return fault;
    }
    // Inks come as CMYK (YCCK converted by the library) and are laid on white here. Adobe's files,
    // the only ones to carry its marker, store each ink inverted: 255 is none.
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool inverted = info.saw_Adobe_marker;
    info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    if (box) {
        info.scale_num = static_cast<unsigned>(jpegEighths(info.image_width, info.image_height, *box));
        info.scale_denom = 8;
    }
    jpeg_start_decompress(&info);
    fullWidth = static_cast<int>(info.image_width);
    rows.begin(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    const int channels = inks ? 4 : 3;
    JSAMPROW row = static_cast<JSAMPROW>((*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                                   info.output_width * channels));
    while (info.output_scanline < info.output_height) {
        jpeg_read_scanlines(&info, &row, 1);
        std::uint8_t* dest = rows.row();
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            const JSAMPLE* in = row + x * channels;
            if (inks) {
                const auto left = [&](int c) { return inverted ? in[c] : 255u - in[c]; };
                for (int c = 0; c < 3; ++c) dest[x * 4 + c] = inkedChannel(left(c), left(3));
            } else {
                std::memcpy(dest + x * 4, in, 3);
            }
            dest[x * 4 + 3] = 0xFF;
        }
        rows.addRow();
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::nullopt;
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

// A channel's value of 0 to 255 rounded half away from zero, as lround rounds it, without a call. A
// value short of a half by no more than summing shares that binary fractions do not hold exactly
// (twenty of 1/20) leaves is a half.
std::uint8_t roundedChannel(double value) {
    constexpr double kSummingError = 1e-9;
    const int whole = static_cast<int>(value);
    return static_cast<std::uint8_t>(whole + (value - whole >= 0.5 - kSummingError ? 1 : 0));
}

struct NamedRegistry {
    std::mutex mutex;
    std::map<std::string, Size, std::less<>> sizes;
    std::map<std::string, std::uint32_t, std::less<>> grounds;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> images;
};

NamedRegistry& namedRegistry() {
    static NamedRegistry registry;
    return registry;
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

PictureReading Image::readData(const Data& bytes, double scale) { return decode(bytes, scale, nullptr); }

std::shared_ptr<const Image> Image::imageWithData(const Data& bytes, double scale) {
    return decode(bytes, scale, nullptr).image;
}

std::shared_ptr<const Image> Image::imageForShowing(const Data& bytes, PixelBox box, double scale) {
    return decode(bytes, scale, &box).image;
}

PictureReading Image::decode(const Data& bytes, double scale, const PixelBox* box) {
    const bool jpeg = isJPEG(bytes);
    if (!jpeg && !isPNG(bytes)) return {nullptr, PictureFault::NotAPicture};
    const ImageOrientation orientation =
        jpeg ? imageOrientationFromExif(jpegExifOrientation(bytes).value_or(1)) : ImageOrientation::Up;
    // The box as the pixels are stored, each side at least one pixel.
    PixelBox stored;
    if (box) {
        stored = {std::max(box->width, 1), std::max(box->height, 1)};
        if (sideways(orientation)) std::swap(stored.width, stored.height);
    }
    RowReduction rows(box ? std::optional(stored) : std::nullopt);
    int fullWidth = 0;
    if (const auto fault = jpeg ? decodeJPEGInto(bytes, box ? &stored : nullptr, rows, fullWidth)
                                : decodePNGInto(bytes, rows))
        return {nullptr, *fault};
    ++decoded;
    const int decodedWidth = rows.width();
    const int decodedHeight = rows.height();
    if (!jpeg) fullWidth = decodedWidth;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels = rows.finish(width, height);
    std::shared_ptr<Image> image(new Image());
    image->width_ = width;
    image->height_ = height;
    image->rgba_ = std::move(pixels);
    const double base = scale > 0 && std::isfinite(scale) ? scale : 1;
    image->scale_ = base * width / fullWidth;
    image->reduced_ = width != fullWidth || width != decodedWidth || height != decodedHeight;
    image->orientation_ = orientation;
    return {image};
}

bool Image::showsWithin(PixelBox box) const {
    if (!reduced_) return true;
    const Size seen = size();
    return seen.width * scale_ >= box.width - 0.5 && seen.height * scale_ >= box.height - 0.5;
}

namespace {

// The bytes of a picture file within kLargestPictureBytes, or the fault that refuses it; a longer
// file is not read.
std::variant<Data, PictureFault> pictureFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return PictureFault::Unreadable;
    if (size > static_cast<std::uintmax_t>(kLargestPictureBytes)) return PictureFault::TooManyBytes;
    auto bytes = files::read(path);
    if (!bytes) return PictureFault::Unreadable;
    // The file may have grown since it was measured.
    if (bytes->size() > static_cast<std::size_t>(kLargestPictureBytes)) return PictureFault::TooManyBytes;
    return std::move(*bytes);
}

}  // namespace

PictureReading readPictureFile(const std::filesystem::path& path) {
    auto bytes = pictureFileBytes(path);
    if (const auto* fault = std::get_if<PictureFault>(&bytes)) return {nullptr, *fault};
    return Image::readData(std::get<Data>(bytes));
}

std::shared_ptr<const Image> imageWithContentsOfFile(const std::filesystem::path& path) {
    return readPictureFile(path).image;
}

std::shared_ptr<const Image> imageForShowingFromFile(const std::filesystem::path& path, PixelBox box) {
    const auto bytes = pictureFileBytes(path);
    const auto* data = std::get_if<Data>(&bytes);
    return data ? Image::imageForShowing(*data, box) : nullptr;
}

std::size_t decodedImageCount() { return decoded; }

std::shared_ptr<const Image> Image::imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& registry = namedRegistry();
    std::lock_guard lock(registry.mutex);
    if (auto found = registry.images.find(name); found != registry.images.end()) return found->second;
    const auto size = registry.sizes.find(name);
    const Size nominal = size != registry.sizes.end() ? size->second : Size{1, 1};
    const int width = static_cast<int>(nominal.width);
    const int height = static_cast<int>(nominal.height);
    const auto ground = registry.grounds.find(name);
    auto image = create(width, height,
                        standInPixels(name, width, height,
                                      ground != registry.grounds.end() ? std::optional(ground->second) : std::nullopt),
                        name);
    if (size == registry.sizes.end()) std::const_pointer_cast<Image>(image)->standIn_ = true;
    registry.images.emplace(name, image);
    return image;
}

void Image::registerNamed(const std::string& name, Size size, std::optional<std::uint32_t> ground) {
    const auto side = [](double points) {
        return std::isfinite(points) ? std::clamp(std::round(points), 1.0, double(kLongestPictureSide)) : 1.0;
    };
    auto& registry = namedRegistry();
    std::lock_guard lock(registry.mutex);
    registry.sizes[name] = {side(size.width), side(size.height)};
    if (ground) registry.grounds[name] = *ground;
    else registry.grounds.erase(name);
    registry.images.erase(name);
}

void Image::resetNamed() {
    auto& registry = namedRegistry();
    std::lock_guard lock(registry.mutex);
    registry.sizes.clear();
    registry.grounds.clear();
    registry.images.clear();
}

std::string Image::displayName() const {
    return name_.empty() ? std::to_string(width_) + "x" + std::to_string(height_) : name_;
}

std::shared_ptr<const Image> Image::resized(int width, int height, Sampling sampling) const {
    if (width <= 0 || height <= 0 || width > kLongestPictureSide || height > kLongestPictureSide) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const auto row = [&](int y) { return &rgba_[static_cast<std::size_t>(y) * width_ * 4]; };
    std::uint8_t* out = pixels.data();
    if (sampling == Sampling::Nearest) {
        // The pixel whose square holds the centre.
        const auto nearest = [](int i, double step, int from) {
            return std::min(static_cast<int>((i + 0.5) * step), from - 1);
        };
        const double sx = static_cast<double>(width_) / width;
        const double sy = static_cast<double>(height_) / height;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* source = row(nearest(y, sy, height_));
            for (int x = 0; x < width; ++x, out += 4) std::memcpy(out, source + nearest(x, sx, width_) * 4, 4);
        }
        return create(width, height, std::move(pixels));
    }
    // The source rows under one drawn row, summed by their shares: red, green and blue times alpha,
    // then alpha. Alpha counts as a fraction, so that an opaque pixel's weight is exactly its share
    // and opaque pictures blend as plain colour.
    std::vector<double> sums(static_cast<std::size_t>(width_) * 4);
    const std::vector<Footprint> columns = footprints(width_, width);
    for (const Footprint& rows : footprints(height_, height)) {
        std::fill(sums.begin(), sums.end(), 0.0);
        for (std::size_t k = 0; k < rows.shares.size(); ++k) {
            const std::uint8_t* in = row(rows.first + static_cast<int>(k));
            const double share = rows.shares[k];
            for (std::size_t at = 0; at < sums.size(); at += 4) {
                const double weight = share * (in[at + 3] / 255.0);
                for (int channel = 0; channel < 3; ++channel) sums[at + channel] += in[at + channel] * weight;
                sums[at + 3] += weight;
            }
        }
        for (const Footprint& column : columns) {
            double pixel[4] = {};
            for (std::size_t k = 0; k < column.shares.size(); ++k) {
                const double* sum = &sums[(static_cast<std::size_t>(column.first) + k) * 4];
                for (int channel = 0; channel < 4; ++channel) pixel[channel] += sum[channel] * column.shares[k];
            }
            out[3] = roundedChannel(pixel[3] * 255);
            for (int channel = 0; channel < 3; ++channel)
                out[channel] = out[3] == 0 ? 0 : roundedChannel(pixel[channel] / pixel[3]);
            out += 4;
        }
    }
    return create(width, height, std::move(pixels));
}

std::shared_ptr<const Image> Image::stretchableImage(int leftCapWidth, int topCapHeight) const {
    std::shared_ptr<Image> image(new Image(*this));
    image->leftCapWidth_ = std::clamp(leftCapWidth, 0, width_);
    image->topCapHeight_ = std::clamp(topCapHeight, 0, height_);
    return image;
}

Data Image::pngData(PNGEncoding encoding) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (encoding == PNGEncoding::Fast) image.flags = PNG_IMAGE_FLAG_FAST;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    // One pass into a buffer of the largest size the encoder may need (asking for the size first
    // would encode twice).
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Data bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba_.data(), 0, nullptr)) return {};
    bytes.resize(size);
    bytes.shrink_to_fit();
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
