#pragma once
// A picture: RGBA pixels of a size, decoded from and encoded to PNG and JPEG. Its size in points
// is its pixels divided by its scale. A named resource image (imageNamed) keeps its name, so tests
// and the shell can tell which picture a view shows; there is no artwork: it is a generated
// stand-in of the nominal size registered for the name (registerNamed), a translucent plain shape
// in a colour of the name with an opaque edge (or its ground, opaque, for a picture texts lie on),
// and the same object every time until the registry changes. A name without a registered size gives a 1 × 1 stand-in
// (isStandIn) that views do not size themselves to. Images are immutable; resizing and
// stretching make new ones. The named registry is safe from any thread.
// A picture has an orientation: how its stored pixels are turned to be seen (a JPEG's EXIF
// orientation is read on decoding). Its size in points is the size as seen: the stored sides swap
// for the four left and right orientations. Drawing and encoding use the stored pixels;
// uprightImage() redraws them as seen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Geometry.h"
#include "foundation/Value.h"
#include "ui/PictureReading.h"
#include "ui/PixelBox.h"

namespace kit {

// As seen, the stored pixels turned: Left a quarter turn anticlockwise, Right clockwise; the
// mirrored forms flip them first (EXIF orientations 1 to 8 are Up, UpMirrored, Down, DownMirrored,
// LeftMirrored, Right, RightMirrored, Left).
enum class ImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

// Whether the orientation turns the stored pixels a quarter, so that their sides swap as seen.
bool sideways(ImageOrientation orientation);
// The orientation an EXIF orientation value (1 to 8) names; Up for any other value.
ImageOrientation imageOrientationFromExif(int value);
// The EXIF orientation value of a JPEG file, if its APP1 segment holds one.
std::optional<int> jpegExifOrientation(const Data& bytes);

class Image {
public:
    // Pixels are RGBA, 8 bits each, row by row; `rgba` must hold width * height * 4 bytes.
    static std::shared_ptr<const Image> create(int width, int height, std::vector<std::uint8_t> rgba,
                                               std::string name = {});
    // A blank picture of one colour (0xRRGGBBAA).
    static std::shared_ptr<const Image> filled(int width, int height, std::uint32_t rgba, std::string name = {});
    // PNG or JPEG bytes, or the fault that refuses them: neither, damaged, or past a bound of
    // PictureBounds.h, a header's sides and pixels read before any decoding. A positive scale other
    // than 1 makes a picture of fewer points (2: half the pixels' size).
    // A PNG without gAMA, sRGB or iCCP is sRGB at every depth. A CMYK or YCCK JPEG is read as ink on
    // white, its inks inverted when an Adobe marker says so. A warning of stray bytes between
    // segments or of an unknown JFIF revision lets the picture through; every other warning the
    // decoder gives is of data it would make up, and refuses it as damaged.
    static PictureReading readData(const Data& bytes, double scale = 1);
    // Its picture alone.
    static std::shared_ptr<const Image> imageWithData(const Data& bytes, double scale = 1);
    // As imageWithData, for showing within `box` (a view's size in pixels, as seen): a picture that
    // more than covers the box is decoded reduced, its proportions kept, to the least size that still
    // covers it (a JPEG scaled by eighths while decoding; its rows, and a PNG's, then averaged by
    // blocks as they are decoded, so that the whole pixels are not held, except an interlaced PNG's),
    // and its scale grows in proportion, so that its size in points stays the whole picture's. A
    // picture that is kept or saved is decoded whole with imageWithData.
    static std::shared_ptr<const Image> imageForShowing(const Data& bytes, PixelBox box, double scale = 1);
    // Whether it has the pixels to show within `box` (as seen): all its decoded pixels, or enough
    // to cover the box.
    bool showsWithin(PixelBox box) const;

    // The resource picture of `name`; nothing for an empty name.
    static std::shared_ptr<const Image> imageNamed(const std::string& name);
    // Whole points, at least 1 × 1. A picture texts lie on gets a `ground` (0xRRGGBBAA) for its
    // stand-in, chosen for them to read on: it is that colour all over.
    static void registerNamed(const std::string& name, Size size, std::optional<std::uint32_t> ground = std::nullopt);
    static void resetNamed();                                        // for tests: forgets every name

    int width() const { return width_; }  // in pixels
    int height() const { return height_; }
    double scale() const { return scale_; }
    Size size() const;  // in points, as seen
    ImageOrientation imageOrientation() const { return orientation_; }
    // The same pixels seen with another orientation.
    std::shared_ptr<const Image> withOrientation(ImageOrientation orientation) const;
    // The pixels redrawn as seen into a new unnamed picture of the same scale, oriented Up.
    std::shared_ptr<const Image> uprightImage() const;
    const std::string& name() const { return name_; }
    std::string displayName() const;  // the name, or "<width>x<height>" for a picture without one
    bool isStandIn() const { return standIn_; }  // a named picture of no known size
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

    // Compact: the platform's usual encoding. Fast: no row filters and the lightest compression, so
    // a larger file for much less work; the same pixels (for files that stay on this device).
    enum class PNGEncoding { Compact, Fast };
    Data pngData(PNGEncoding encoding = PNGEncoding::Compact) const;
    Data jpegData(double quality) const;  // quality 0 to 1

    // The picture's stored pixels drawn stretched into exactly width × height pixels at scale 1,
    // without a name; nothing for an empty or oversized target. Nearest takes the pixel under each
    // drawn pixel's centre. Smooth treats each side on its own (Resampling.h): along a side that
    // shrinks, a drawn pixel is the average of the area it covers; along one that grows, a blend of
    // the two nearest pixels. Its colour is weighted by alpha (premultiplied), so that transparent
    // pixels lend none of their colour; a pixel whose alpha comes to 0 has colour 0.
    enum class Sampling { Nearest, Smooth };
    std::shared_ptr<const Image> resized(int width, int height, Sampling sampling = Sampling::Smooth) const;

    // The same picture with caps that stay unstretched when a view stretches it.
    std::shared_ptr<const Image> stretchableImage(int leftCapWidth, int topCapHeight) const;
    int leftCapWidth() const { return leftCapWidth_; }
    int topCapHeight() const { return topCapHeight_; }

private:
    Image() = default;
    static PictureReading decode(const Data& bytes, double scale, const PixelBox* box);
    int width_ = 0;
    int height_ = 0;
    double scale_ = 1;
    std::vector<std::uint8_t> rgba_;
    std::string name_;
    int leftCapWidth_ = 0;
    int topCapHeight_ = 0;
    bool standIn_ = false;
    bool reduced_ = false;  // decoded smaller than its bytes' pixels
    ImageOrientation orientation_ = ImageOrientation::Up;
};

}  // namespace kit
