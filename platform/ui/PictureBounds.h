#pragma once
// The bounds of a picture from outside (a download, a file a download left): its bytes are
// counted while they arrive or before a file is read, and its pixels are read from its header
// before any decoding. A picture past a bound is refused, its fault naming the bound.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "ui/PictureReading.h"
#include "ui/PixelBox.h"

namespace kit {

class Image;

// The phone's tallest screen is 640 x 1136 pixels, and its largest pictures (wallpapers, captures)
// are that size. 2048 x 2048 holds more than five such screens, a picture made for a larger one or
// a photo of 1536 x 2048, while one decoded picture stays within 16 MB.
inline constexpr std::int64_t kLargestPicturePixels = 2048 * 2048;
// The longest side a picture may have, however few its pixels.
inline constexpr int kLongestPictureSide = 16384;
// libjpeg's own progressive encoding writes 10 scans for a colour picture and common encoders a few
// dozen at most; every scan is a pass over all the picture's blocks, so a file repeating scans could
// cost minutes. 100 leaves room for any encoder while the largest picture's work stays near 100 passes.
inline constexpr int kMostJPEGScans = 100;
// A PNG of the largest picture at half its decoded size; the pictures served are far smaller.
inline constexpr std::int64_t kLargestPictureBytes = kLargestPicturePixels * 4 / 2;

// The picture in a file, as Image::readData.
PictureReading readPictureFile(const std::filesystem::path& path);
// Its picture alone.
std::shared_ptr<const Image> imageWithContentsOfFile(const std::filesystem::path& path);
// The same, decoded for showing within `box` as Image::imageForShowing.
std::shared_ptr<const Image> imageForShowingFromFile(const std::filesystem::path& path, PixelBox box);

}  // namespace kit
