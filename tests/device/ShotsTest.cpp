// Pictures of the screen from the shell: `shot FILE.png`, and one after every command with a folder
// for them.
#include "Shots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "DriverFixture.h"
#include "Shell.h"
#include "foundation/FileIO.h"
#include "ui/Image.h"

namespace device {
namespace {

using ShotsTest = support::DriverTest;

// The PNG at `path` as a picture, or nothing.
std::shared_ptr<const kit::Image> pictureAt(const std::filesystem::path& path) {
    // A file that cannot be read gives nullptr rather than a decoding attempt.
    const auto bytes = kit::files::read(path);
    return bytes ? kit::Image::imageWithData(*bytes) : nullptr;
}

// The number is padded to at least three digits; each word is kept as its ASCII letters and digits
// and joined to the others by underscores. "##" leaves no word and so no dash, and the non-ASCII
// bytes, slashes and dots leave only "type_x". The name part is cut to 40 characters.
TEST(ShotFileNameTest, NumbersAndTheCommandsWords) {
    EXPECT_EQ(shotFileName(0, "launch"), "000-launch.png");
    EXPECT_EQ(shotFileName(7, "tap #2"), "007-tap_2.png");
    EXPECT_EQ(shotFileName(12, "  type @179 \"big cats\"  "), "012-type_179_big_cats.png");
    EXPECT_EQ(shotFileName(1234, "##"), "1234.png");
    EXPECT_EQ(shotFileName(3, "type \xE7\x8C\xAB/../x"), "003-type_x.png");  // nothing that leaves the folder
    EXPECT_EQ(shotFileName(4, std::string(60, 'a')), "004-" + std::string(40, 'a') + ".png");
}

TEST_F(ShotsTest, ShotSavesTheScreenAtTheDevicesScale) {
    const auto file = home / "pictures" / "top.png";
    const Outcome saved = runCommand("shot \"" + file.string() + "\"");
    ASSERT_TRUE(saved.result) << saved.result.error;
    EXPECT_EQ(saved.text, "saved " + file.string() + "\n");
    const auto picture = pictureAt(file);
    ASSERT_TRUE(picture);
    // The picture is in pixels, 640 by 1136, not in the screen's points.
    EXPECT_EQ(picture->width(), 640);
    EXPECT_EQ(picture->height(), 1136);

    // The command refuses any name that does not end in .png.
    EXPECT_EQ(runCommand("shot top.jpg").result.error, "usage: shot <file>.png");
    // A regular file stands where a folder is needed, so the picture's path cannot be created.
    ASSERT_TRUE(kit::files::writeAtomically(home / "file", kit::Data{1}));
    const Outcome blocked = runCommand("shot \"" + (home / "file" / "x.png").string() + "\"");
    EXPECT_EQ(blocked.result.error, "cannot write the picture " + (home / "file" / "x.png").string());
}

TEST_F(ShotsTest, AFolderGetsAPictureAtLaunchAndAfterEveryCommandButQuit) {
    std::istringstream in("tap Login\n# a comment\nfrobnicate\nquit\n");
    std::ostringstream out;
    std::ostringstream err;
    // One failure, the unknown word, but it still gets its picture; the comment and `quit` get
    // none and take no number.
    EXPECT_EQ(runShell(in, out, err, {.shots = home / "shots"}), 1);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home / "shots"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"000-launch.png", "001-tap_Login.png", "002-frobnicate.png"}));
    EXPECT_TRUE(pictureAt(home / "shots" / "001-tap_Login.png"));
}

}  // namespace
}  // namespace device
