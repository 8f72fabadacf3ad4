#pragma once
// A picture: RGBA pixels of a size, decoded from and encoded to PNG and JPEG. A named resource
// image keeps its name, so tests and the shell can tell which picture a view shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"

namespace kit {

class Image {
public:
    // Pixels are RGBA, 8 bits each, row by row; `rgba` must hold width * height * 4 bytes.
    static std::shared_ptr<const Image> create(int width, int height, std::vector<std::uint8_t> rgba,
                                               std::string name = {});
    // A blank picture of one colour (0xRRGGBBAA).
    static std::shared_ptr<const Image> filled(int width, int height, std::uint32_t rgba, std::string name = {});
    // PNG or JPEG bytes; nothing when they are neither or damaged.
    static std::shared_ptr<const Image> imageWithData(const Data& bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

    Data pngData() const;
    Data jpegData(double quality) const;  // quality 0 to 1

private:
    Image() = default;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::string name_;
};

}  // namespace kit
