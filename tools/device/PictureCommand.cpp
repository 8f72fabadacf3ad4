#include "PictureCommand.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "driver/Dialogs.h"
#include "foundation/FileIO.h"
#include "ui/Image.h"
#include "ui/PictureBounds.h"

namespace device {
namespace {

namespace driver = kit::driver;
using driver::Result;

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
    if (word.quoted) return std::nullopt;
    const std::string_view text = word.text;
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = wholeNumber(text.substr(0, x));
    const auto height = wholeNumber(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return SampleSize{*width, *height};
}

// The photo in the file, or a failure saying why there is none.
Result pickFile(const std::filesystem::path& path) {
    const std::string named = path.string();
    switch (kit::files::kindOf(path)) {
    case kit::files::Kind::File: break;
    case kit::files::Kind::Missing: return Result::failure("no file " + named);
    default: return Result::failure(named + " is not a file");
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    if (!error && bytes > static_cast<std::uintmax_t>(kit::kLargestPictureBytes))
        return Result::failure(named + " is larger than a picture may be (" + std::to_string(kit::kLargestPictureBytes) +
                               " bytes)");
    auto photo = kit::imageWithContentsOfFile(path);
    if (!photo)
        return Result::failure("cannot read " + named + " as a PNG or JPEG picture of at most " +
                               std::to_string(kit::kLargestPicturePixels) + " pixels");
    if (photo->imageOrientation() != kit::ImageOrientation::Up) photo = photo->uprightImage();
    return driver::pickImage(std::move(photo));
}

}  // namespace

std::optional<Result> answerImagePicker(const Arguments& args) {
    if (args.empty()) return driver::pickImage(sample(kSampleWidth, kSampleHeight));
    if (args.size() != 1) return std::nullopt;
    const Word& word = args[0];
    if (!word.quoted && word.text == "cancel") return driver::cancelImagePicker();
    if (const auto size = sizeShaped(word)) {
        if (size->width < 1 || size->height < 1 || size->width > kLargestSample || size->height > kLargestSample)
            return std::nullopt;
        return driver::pickImage(sample(size->width, size->height));
    }
    return pickFile(word.text);
}

}  // namespace device
