// The picture decoder of every downloaded or cached picture: any bytes give a picture or none; a
// picture keeps to the pixel bound, whatever its header declared, and holds its pixels whole.
#include "FuzzSupport.h"
#include "ui/Image.h"
#include "ui/PictureBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = kit::Image::imageWithData(fuzz::bytes(data, size));
    if (!image) return 0;
    const auto pixels = static_cast<std::int64_t>(image->width()) * image->height();
    FUZZ_CHECK(image->width() > 0 && image->height() > 0 && pixels <= kit::kLargestPicturePixels);
    FUZZ_CHECK(image->rgba().size() == static_cast<std::size_t>(pixels) * 4);
    return 0;
}
