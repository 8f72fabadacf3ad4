#pragma once
// A picture that shows upright what `image` shows when seen with `orientation`: `image` itself for
// Up, else a new picture oriented Up of the same size in points, at scale 1.
#include <memory>

#include "ui/Image.h"

std::shared_ptr<const kit::Image> rotateImage(const std::shared_ptr<const kit::Image>& image,
                                              kit::ImageOrientation orientation);
