#pragma once
// The shell's answer to the image picker, as a person picks a photo from the library or takes one
// with the camera: a sample picture of one colour, or the picture in a PNG or JPEG file the person
// names. The file is read within the platform's picture bounds, in bytes and in pixels, as a
// downloaded picture is; the photo is handed over as it is seen (turned by a JPEG's EXIF
// orientation).
#include <optional>

#include "CommandLine.h"
#include "driver/Result.h"

namespace device {

// picture | picture <width>x<height> | picture <file> | picture cancel
// A word of the shape of a size ("1536x2048") is a size, each side 1 to 4096; any other word, and a
// quoted one always, is a file, relative to the shell's folder. Nothing when the words do not fit:
// more than one, or a size out of bounds.
std::optional<kit::driver::Result> answerImagePicker(const Arguments& args);

}  // namespace device
