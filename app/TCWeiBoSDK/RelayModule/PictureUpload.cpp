/*
 * Chooses the upload encoding. `uploadJPEG` encodes at full quality and asks `scaleFor` whether
 * the size needs reducing. If so, it redraws the picture once at that factor.
 */
#include "TCWeiBoSDK/RelayModule/PictureUpload.h"

#include <algorithm>
#include <cmath>

#include "ui/Image.h"

namespace tcwb_upload {

std::optional<double> scaleFor(std::size_t bytes) {
    if (bytes <= kLargestUnscaled) return std::nullopt;
    // Whole KiB are used, so 1,048,576 bytes gives 1024 and a factor of √(500/1024) ≈ 0.699.
    return std::sqrt(500.0 / static_cast<double>(bytes / 1024));
}

kit::Data uploadJPEG(const kit::Image& picture) {
    kit::Data jpeg = picture.jpegData(1.0);
    const auto factor = scaleFor(jpeg.size());
    if (!factor) return jpeg;
    const kit::Size size = picture.size();
    // Each side is truncated but kept at 1 pixel or more.
    const int width = std::max(1, static_cast<int>(size.width * *factor));
    const int height = std::max(1, static_cast<int>(size.height * *factor));
    const auto smaller = picture.resized(width, height);
    // If resizing fails, the first JPEG is sent.
    return smaller ? smaller->jpegData(1.0) : jpeg;
}

}  // namespace tcwb_upload
