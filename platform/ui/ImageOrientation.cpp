// Orientation of pictures: the EXIF value of a JPEG file and the drawing of stored pixels as seen.
#include <cstring>
#include <utility>

#include "ui/Image.h"

namespace kit {
namespace {

// Reads TIFF numbers in the byte order the EXIF block names.
struct TiffReader {
    const std::uint8_t* data;
    std::size_t size;
    bool littleEndian;
    std::optional<unsigned> u16(std::size_t at) const {
        if (at + 2 > size) return std::nullopt;
        return littleEndian ? unsigned(data[at] | data[at + 1] << 8) : unsigned(data[at] << 8 | data[at + 1]);
    }
    std::optional<std::uint32_t> u32(std::size_t at) const {
        const auto high = u16(littleEndian ? at + 2 : at);
        const auto low = u16(littleEndian ? at : at + 2);
        if (!high || !low) return std::nullopt;
        return std::uint32_t(*high) << 16 | *low;
    }
};

constexpr unsigned kOrientationTag = 0x0112;
constexpr unsigned kShortType = 3;

std::optional<int> orientationInTiff(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return std::nullopt;
    TiffReader reader{data, size, data[0] == 'I' && data[1] == 'I'};
    if (!reader.littleEndian && !(data[0] == 'M' && data[1] == 'M')) return std::nullopt;
    if (reader.u16(2) != 42u) return std::nullopt;
    const auto directory = reader.u32(4);
    if (!directory) return std::nullopt;
    const auto count = reader.u16(*directory);
    if (!count) return std::nullopt;
    for (unsigned i = 0; i < *count; ++i) {
        const std::size_t entry = std::size_t(*directory) + 2 + std::size_t(i) * 12;
        if (reader.u16(entry) != kOrientationTag) continue;
        if (reader.u16(entry + 2) != kShortType) return std::nullopt;
        const auto value = reader.u16(entry + 8);
        return value ? std::optional<int>(int(*value)) : std::nullopt;
    }
    return std::nullopt;
}

// Where the pixel seen at (x, y) lies in the stored pixels of `width` × `height`.
std::pair<int, int> storedPixel(ImageOrientation orientation, int x, int y, int width, int height) {
    switch (orientation) {
    case ImageOrientation::Up: return {x, y};
    case ImageOrientation::Down: return {width - 1 - x, height - 1 - y};
    case ImageOrientation::Left: return {width - 1 - y, x};
    case ImageOrientation::Right: return {y, height - 1 - x};
    case ImageOrientation::UpMirrored: return {width - 1 - x, y};
    case ImageOrientation::DownMirrored: return {x, height - 1 - y};
    case ImageOrientation::LeftMirrored: return {y, x};
    case ImageOrientation::RightMirrored: return {width - 1 - y, height - 1 - x};
    }
    return {x, y};
}

}  // namespace

bool sideways(ImageOrientation orientation) {
    return orientation == ImageOrientation::Left || orientation == ImageOrientation::Right ||
           orientation == ImageOrientation::LeftMirrored || orientation == ImageOrientation::RightMirrored;
}

ImageOrientation imageOrientationFromExif(int value) {
    static constexpr ImageOrientation kByExif[] = {
        ImageOrientation::Up,           ImageOrientation::UpMirrored, ImageOrientation::Down,
        ImageOrientation::DownMirrored, ImageOrientation::LeftMirrored, ImageOrientation::Right,
        ImageOrientation::RightMirrored, ImageOrientation::Left};
    return value >= 1 && value <= 8 ? kByExif[value - 1] : ImageOrientation::Up;
}

std::optional<int> jpegExifOrientation(const Data& bytes) {
    static constexpr std::uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    std::size_t at = 2;  // after the start-of-image marker
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xDA || marker == 0xD9) break;  // the image data or its end: no more headers
        const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2 || at + 2 + length > bytes.size()) return std::nullopt;
        const std::uint8_t* segment = bytes.data() + at + 4;
        const std::size_t segmentSize = length - 2;
        if (marker == 0xE1 && segmentSize > sizeof kExifHeader &&
            std::memcmp(segment, kExifHeader, sizeof kExifHeader) == 0)
            return orientationInTiff(segment + sizeof kExifHeader, segmentSize - sizeof kExifHeader);
        at += 2 + length;
    }
    return std::nullopt;
}

Size Image::size() const {
    const Size stored{width_ / scale_, height_ / scale_};
    return sideways(orientation_) ? Size{stored.height, stored.width} : stored;
}

std::shared_ptr<const Image> Image::withOrientation(ImageOrientation orientation) const {
    std::shared_ptr<Image> image(new Image(*this));
    image->orientation_ = orientation;
    return image;
}

std::shared_ptr<const Image> Image::uprightImage() const {
    const bool turned = sideways(orientation_);
    const int seenWidth = turned ? height_ : width_;
    const int seenHeight = turned ? width_ : height_;
    std::vector<std::uint8_t> pixels(rgba_.size());
    for (int y = 0; y < seenHeight; ++y) {
        for (int x = 0; x < seenWidth; ++x) {
            const auto [sx, sy] = storedPixel(orientation_, x, y, width_, height_);
            std::memcpy(&pixels[(std::size_t(y) * seenWidth + x) * 4], &rgba_[(std::size_t(sy) * width_ + sx) * 4], 4);
        }
    }
    std::shared_ptr<Image> image(new Image());
    image->width_ = seenWidth;
    image->height_ = seenHeight;
    image->scale_ = scale_;
    image->rgba_ = std::move(pixels);
    return image;
}

}  // namespace kit
