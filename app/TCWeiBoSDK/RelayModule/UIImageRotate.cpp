#include "TCWeiBoSDK/RelayModule/UIImageRotate.h"

#include <cmath>

std::shared_ptr<const kit::Image> rotateImage(const std::shared_ptr<const kit::Image>& image,
                                              kit::ImageOrientation orientation) {
    // A null picture or Up orientation returns the input itself; otherwise it is redrawn upright.
    if (!image || orientation == kit::ImageOrientation::Up) return image;
    auto upright = image->withOrientation(orientation)->uprightImage();
    if (image->scale() == 1) return upright;
    const kit::Size points = upright->size();
    // A 2× picture of 100 × 50 points becomes 100 × 50 pixels at scale 1; each side is at least 1.
    return upright->resized(std::max(1, int(std::lround(points.width))), std::max(1, int(std::lround(points.height))));
}
