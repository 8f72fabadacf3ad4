/*
 * Answers the image picker for the shell. answerImagePicker sorts its words into a default sample,
 * a cancel, a sample of a given size, or a file, and hands the result to the driver. sizeShaped
 * decides whether a word is a size. pickFile checks the path's kind, reads the picture within the
 * platform's bounds and turns it upright. refusal turns a read fault into the sentence the person
 * sees.
 */
#include "PictureCommand.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "driver/Dialogs.h"
#include "foundation/FileIO.h"
#include "ui/Image.h"
#include "ui/PictureBounds.h"

namespace device {
namespace {

namespace driver = kit::driver;
using driver::Result;

// Each side of a sized sample must be 1 to this. A size word outside that range gets no answer; it
// is not tried as a file.
constexpr int kLargestSample = 4096;
constexpr int kSampleWidth = 640;
constexpr int kSampleHeight = 960;

std::shared_ptr<const kit::Image> sample(int width, int height) {
    return kit::Image::filled(width, height, 0x7fb2e5ff);
}

struct SampleSize {
    int width;
    int height;
};

// The word read as "<width>x<height>", whatever the numbers; nothing for a word of another shape.
std::optional<SampleSize> sizeShaped(const Word& word) {
    // A quoted word is never a size, so quoting a name shaped like "640x960" picks that file
    // instead.
    if (word.quoted) return std::nullopt;
    const std::string_view text = word.text;
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = wholeNumber(text.substr(0, x));
    const auto height = wholeNumber(text.substr(x + 1));
    // When either side does not read as a whole number, the word is not a size and is taken as a
    // file name.
    if (!width || !height) return std::nullopt;
    return SampleSize{*width, *height};
}

// Why the file gave no photo, as a person reads it.
std::string refusal(const std::string& named, kit::PictureFault fault) {
    using kit::PictureFault;
    const std::string cannot = "cannot read " + named;
    switch (fault) {
    case PictureFault::Unreadable: return cannot;
    case PictureFault::TooManyBytes:
        return named + " is larger than a picture may be (" + std::to_string(kit::kLargestPictureBytes) + " bytes)";
    case PictureFault::NotAPicture: return cannot + ": it is not a PNG or JPEG picture";
    case PictureFault::Damaged: return cannot + ": the picture is damaged";
    case PictureFault::SideOverBound:
        return cannot + ": a side of the picture is over " + std::to_string(kit::kLongestPictureSide) + " pixels";
    case PictureFault::TooManyPixels:
        return cannot + ": the picture has over " + std::to_string(kit::kLargestPicturePixels) + " pixels";
    case PictureFault::TooManyScans:
        return cannot + ": the picture has over " + std::to_string(kit::kMostJPEGScans) + " scans";
    }
    return cannot;
}

// The photo in the file, or a failure saying why there is none.
Result pickFile(const std::filesystem::path& path) {
    const std::string named = path.string();
    // The kind is checked before reading, so a missing path and a folder get their own messages
    // rather than a read fault.
    switch (kit::files::kindOf(path)) {
    case kit::files::Kind::File: break;
    case kit::files::Kind::Missing: return Result::failure("no file " + named);
    default: return Result::failure(named + " is not a file");
    }
    auto [photo, fault] = kit::readPictureFile(path);
    if (!photo) return Result::failure(refusal(named, fault));
    // Anything but Up is turned upright, so the picker gets the pixels as they are shown.
    if (photo->imageOrientation() != kit::ImageOrientation::Up) photo = photo->uprightImage();
    return driver::pickImage(std::move(photo));
}

}  // namespace

std::optional<Result> answerImagePicker(const Arguments& args) {
    if (args.empty()) return driver::pickImage(sample(kSampleWidth, kSampleHeight));
    if (args.size() != 1) return std::nullopt;
    const Word& word = args[0];
    // Only an unquoted "cancel" dismisses the picker; a quoted one names a file.
    if (!word.quoted && word.text == "cancel") return driver::cancelImagePicker();
    if (const auto size = sizeShaped(word)) {
        // For example "0x10" or "5000x10" gives nothing, so the words are reported as not fitting.
        if (size->width < 1 || size->height < 1 || size->width > kLargestSample || size->height > kLargestSample)
            return std::nullopt;
        return driver::pickImage(sample(size->width, size->height));
    }
    return pickFile(word.text);
}

}  // namespace device
