#pragma once
// What reading a picture's bytes, or its file, gives: the picture, or the fault that refuses it.
// The bounds named are PictureBounds.h's.
#include <memory>

namespace kit {

class Image;

// Why bytes, or a file, gave no picture.
enum class PictureFault {
    Unreadable,     // the file could not be read
    TooManyBytes,   // a file of more than kLargestPictureBytes, not read
    NotAPicture,    // neither PNG nor JPEG
    Damaged,        // a PNG or JPEG whose bytes are broken
    SideOverBound,  // a side longer than kLongestPictureSide
    TooManyPixels,  // more than kLargestPicturePixels
    TooManyScans,   // a JPEG of more than kMostJPEGScans scans
};

// A picture read, or why there is none.
struct PictureReading {
    std::shared_ptr<const Image> image;
    PictureFault fault = PictureFault::NotAPicture;  // when there is no image
};

}  // namespace kit
