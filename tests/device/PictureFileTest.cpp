// The shell's `picture` with a file: the photo a person names is what the image picker hands over,
// as it is seen; a file that is no picture within the platform's bounds is refused with a line
// saying why, and the picker goes on waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "DriverFixture.h"
#include "driver/Waiting.h"
#include "foundation/FileIO.h"
#include "ui/Image.h"
#include "ui/ImagePickerController.h"
#include "ui/PictureBounds.h"

namespace device {
namespace {

namespace fs = std::filesystem;
using kit::Image;

class Picked final : public kit::ImagePickerControllerDelegate {
public:
    void imagePickerControllerDidFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                            const kit::Dict& info) override {
        pictures.push_back(info[kit::kImagePickerOriginalImage].asImage());
        picker.dismissViewController(false);
    }
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override {
        ++cancelled;
        picker.dismissViewController(false);
    }
    std::vector<std::shared_ptr<const Image>> pictures;
    int cancelled = 0;
};

// A JPEG of `picture` whose EXIF block says it is seen turned a quarter clockwise (orientation 6).
kit::Data turnedJPEG(const Image& picture) {
    const kit::Data plain = picture.jpegData(1);
    const kit::Data exif{0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0,   // APP1, its length, its name
                         'M', 'M', 0, 42, 0, 0, 0, 8,                   // TIFF header, the directory at 8
                         0, 1,                                         // one entry:
                         0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0,     // orientation, a short: 6
                         0, 0, 0, 0};                                  // no next directory
    kit::Data bytes(plain.begin(), plain.begin() + 2);
    bytes.insert(bytes.end(), exif.begin(), exif.end());
    bytes.insert(bytes.end(), plain.begin() + 2, plain.end());
    return bytes;
}

class PictureFileTest : public support::DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        folder = home / "photos";
        ASSERT_TRUE(kit::files::makeFolders(folder));
        present();
    }

    void present() {
        auto picker = kit::ImagePickerController::create();
        picker->setDelegate(picked);
        screen->presentViewController(picker, false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }

    kit::driver::Result run(const std::string& line) {
        Outcome outcome = runCommand(line);
        if (outcome.result) outcome.result = kit::driver::runUntilIdle();
        return outcome.result;
    }

    fs::path write(const std::string& name, const kit::Data& bytes) {
        const fs::path path = folder / name;
        EXPECT_TRUE(kit::files::writeAtomically(path, bytes));
        return path;
    }

    fs::path folder;
    std::shared_ptr<Picked> picked = std::make_shared<Picked>();
};

TEST_F(PictureFileTest, APNGOrJPEGFileIsThePhotoPickedAsItIsSeen) {
    // Three by two, each pixel its own, one of them translucent.
    const auto photo = Image::create(3, 2, {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 128,
                                            100, 110, 120, 255, 130, 140, 150, 255, 160, 170, 180, 255});
    const fs::path png = write("my photo.png", photo->pngData());
    EXPECT_TRUE(run("picture \"" + png.string() + "\""));
    ASSERT_EQ(picked->pictures.size(), 1u);
    ASSERT_TRUE(picked->pictures[0]);
    EXPECT_EQ(picked->pictures[0]->rgba(), photo->rgba());

    // Stored 8 x 4, seen 4 x 8: a white left half stands as a white top half.
    std::vector<std::uint8_t> halves;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 4; ++c) halves.push_back(x < 4 || c == 3 ? 255 : 0);
    const fs::path jpeg = write("camera.jpg", turnedJPEG(*Image::create(8, 4, halves)));
    present();
    EXPECT_TRUE(run("picture " + jpeg.string()));
    ASSERT_EQ(picked->pictures.size(), 2u);
    const auto& seen = picked->pictures[1];
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->imageOrientation(), kit::ImageOrientation::Up);
    ASSERT_EQ(seen->width(), 4);
    ASSERT_EQ(seen->height(), 8);
    EXPECT_GT(seen->rgba()[(1 * 4 + 1) * 4], 200);  // (1, 1), in the top half
    EXPECT_LT(seen->rgba()[(6 * 4 + 1) * 4], 55);   // (1, 6), in the bottom half

    // Stray bytes before a marker, which the decoder passes over with a warning.
    kit::Data stray = Image::filled(5, 3, 0x336699FF)->jpegData(0.9);
    const std::size_t afterJFIF = 4 + (std::size_t{stray[4]} << 8 | stray[5]);
    stray.insert(stray.begin() + static_cast<std::ptrdiff_t>(afterJFIF), {0x12, 0x34, 0x56});
    present();
    EXPECT_TRUE(run("picture " + write("stray.jpg", stray).string()));
    ASSERT_EQ(picked->pictures.size(), 3u);
    ASSERT_TRUE(picked->pictures[2]);
    EXPECT_EQ(picked->pictures[2]->width(), 5);
}

TEST_F(PictureFileTest, AFileThatIsNoPictureWithinTheBoundsIsRefused) {
    const kit::Data small = Image::filled(4, 3, 0x336699FF)->pngData();
    kit::Data cut = small;
    cut.resize(cut.size() / 2);
    const fs::path padded = write("padded.png", small);  // a picture with bytes after its end
    fs::resize_file(padded, static_cast<std::uintmax_t>(kit::kLargestPictureBytes) + 1);
    const auto cannot = [&](const std::string& name) { return "cannot read " + (folder / name).string() + ": "; };
    const struct {
        fs::path path;
        std::string error;
    } cases[] = {
        {folder / "missing.png", "no file " + (folder / "missing.png").string()},
        {folder, folder.string() + " is not a file"},
        {write("notes.png", kit::dataFromString("not a picture")),
         cannot("notes.png") + "it is not a PNG or JPEG picture"},
        {write("cut.png", cut), cannot("cut.png") + "the picture is damaged"},
        {write("wide.png", Image::filled(2049, 2048, 0x336699FF)->pngData(Image::PNGEncoding::Fast)),
         cannot("wide.png") + "the picture has over 4194304 pixels"},
        {write("long.png", Image::filled(100000, 1, 0x336699FF)->pngData(Image::PNGEncoding::Fast)),
         cannot("long.png") + "a side of the picture is over 16384 pixels"},
        {padded, padded.string() + " is larger than a picture may be (8388608 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(run("picture \"" + c.path.string() + "\"").error, c.error);
    }
    EXPECT_TRUE(picked->pictures.empty());
    EXPECT_TRUE(run("picture cancel"));  // still waiting
    EXPECT_EQ(picked->cancelled, 1);
}

}  // namespace
}  // namespace device
