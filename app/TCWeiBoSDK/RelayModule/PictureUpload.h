#pragma once
// The attached picture as it is uploaded: its JPEG at quality 1.0; one of more than 500 whole KiB
// (513,024 bytes or more) is drawn once at √(500 / its whole KiB) of its size and encoded again.
#include <cstddef>
#include <optional>

#include "foundation/Value.h"

namespace kit {
class Image;
}

namespace tcwb_upload {

inline constexpr std::size_t kLargestUnscaled = 513023;

// The factor a JPEG of `bytes` is scaled by, or nothing when it goes as it is.
std::optional<double> scaleFor(std::size_t bytes);
kit::Data uploadJPEG(const kit::Image& picture);

}  // namespace tcwb_upload
