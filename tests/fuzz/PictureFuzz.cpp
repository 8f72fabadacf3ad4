// The picture decoder of every downloaded or cached picture: any bytes give a picture or none; a
// picture keeps to the pixel bound, whatever its header declared, and holds its pixels whole. The
// same bytes decoded for showing within a box (of sides taken from the first bytes) give a picture
// exactly when they give one whole, no larger than it, with the pixels to cover the box.
#include "FuzzSupport.h"
#include "ui/Image.h"
#include "ui/PictureBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kit::Data bytes = fuzz::bytes(data, size);
    const auto image = kit::Image::imageWithData(bytes);
    const kit::PixelBox box{size > 0 ? 1 + data[0] : 1, size > 1 ? 1 + data[1] : 1};
    const auto shown = kit::Image::imageForShowing(bytes, box);
    FUZZ_CHECK((image != nullptr) == (shown != nullptr));
    if (!image) return 0;
    const auto pixels = static_cast<std::int64_t>(image->width()) * image->height();
    FUZZ_CHECK(image->width() > 0 && image->height() > 0 && pixels <= kit::kLargestPicturePixels);
    FUZZ_CHECK(image->rgba().size() == static_cast<std::size_t>(pixels) * 4);
    FUZZ_CHECK(shown->width() > 0 && shown->height() > 0);
    FUZZ_CHECK(shown->width() <= image->width() && shown->height() <= image->height());
    FUZZ_CHECK(shown->rgba().size() == static_cast<std::size_t>(shown->width()) * shown->height() * 4);
    FUZZ_CHECK(shown->showsWithin(box));
    return 0;
}
