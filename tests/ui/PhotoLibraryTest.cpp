/*
 * Tests saving images through the photo library. Saves into a named album or the camera roll land
 * as decodable files under the sandbox media folder, and completions arrive only after the main
 * run loop turns. Refused access, album names that are not a single folder name, and a blocked
 * folder each give an error and leave no file. The fixture grants access before each test and sets
 * the status back to not determined afterwards, so a test that changes it cannot affect the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/FileIO.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "support/SandboxFixture.h"
#include "ui/Image.h"
#include "ui/PhotoLibrary.h"

namespace {

using kit::PhotoAuthorizationStatus;
using kit::PhotoLibrary;

class PhotoLibraryTest : public support::SandboxTest {
protected:
    void SetUp() override {
        support::SandboxTest::SetUp();
        PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::Authorized);
    }
    void TearDown() override {
        PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::NotDetermined);
        support::SandboxTest::TearDown();
    }

    // Saves and runs the loop; the completion must not have run before the loop turned.
    std::optional<kit::Error> saveAndWait(const std::string& album) {
        bool called = false;
        std::optional<kit::Error> result;
        auto completion = [&](const std::optional<kit::Error>& error) {
            called = true;
            result = error;
        };
        // The camera roll goes through its own writer; any other name is treated as an album for
        // saveImage.
        if (album == kit::kCameraRollAlbum)
            PhotoLibrary::writeImageToSavedPhotosAlbum(*picture, completion);
        else
            PhotoLibrary::saveImage(*picture, album, completion);
        // Checked before the loop turns, so a completion that ran inline during the call fails
        // here.
        EXPECT_FALSE(called);
        kit::RunLoop::main().runUntilIdle();
        EXPECT_TRUE(called);
        return result;
    }

    // A 64 x 48 picture, so the size of a decoded saved file can be compared against it.
    std::shared_ptr<const kit::Image> picture = kit::Image::filled(64, 48, 0x3366ccff);
};

TEST_F(PhotoLibraryTest, SavingIntoAnAlbumWritesARealPictureWithAFreshName) {
    EXPECT_EQ(saveAndWait("Tavelin 壁紙"), std::nullopt);
    // The same album twice: the second save must choose a new file name rather than overwrite the
    // first, which is why two distinct files are expected.
    EXPECT_EQ(saveAndWait("Tavelin 壁紙"), std::nullopt);
    const auto files = PhotoLibrary::savedFiles("Tavelin 壁紙");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0], files[1]);
    EXPECT_EQ(files[0].parent_path(), kit::Sandbox::current().media() / "Tavelin 壁紙");
    auto bytes = kit::files::read(files[1]);
    ASSERT_TRUE(bytes);
    auto decoded = kit::Image::imageWithData(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 64);
    EXPECT_EQ(decoded->height(), 48);
}

TEST_F(PhotoLibraryTest, CameraRollWriterSavesIntoTheCameraRoll) {
    EXPECT_EQ(saveAndWait(kit::kCameraRollAlbum), std::nullopt);
    EXPECT_EQ(PhotoLibrary::savedFiles(kit::kCameraRollAlbum).size(), 1u);
}

TEST_F(PhotoLibraryTest, RefusedAccessGivesAnErrorAndNoFile) {
    for (auto status : {PhotoAuthorizationStatus::Denied, PhotoAuthorizationStatus::Restricted}) {
        PhotoLibrary::setAuthorizationStatus(status);
        for (const std::string album : {"Tavelin 壁紙", kit::kCameraRollAlbum}) {
            auto error = saveAndWait(album);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->code, kit::kPhotoLibraryAccessDeniedError);
            EXPECT_TRUE(PhotoLibrary::savedFiles(album).empty());
        }
    }
}

TEST_F(PhotoLibraryTest, ASaveWhileNotDeterminedStandsForTheGrant) {
    // Overrides the fixture's grant, so the save starts with no decision made.
    PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::NotDetermined);
    EXPECT_EQ(saveAndWait("Album"), std::nullopt);
    EXPECT_EQ(PhotoLibrary::authorizationStatus(), PhotoAuthorizationStatus::Authorized);
}

TEST_F(PhotoLibraryTest, AnAlbumNameThatIsNotAFolderNameIsRefused) {
    // These are empty, the album root itself, its parent, a path climbing out of the media folder
    // and a nested path, so none is a single folder name.
    for (const std::string album : {"", ".", "..", "../Documents", "a/b"}) {
        auto error = saveAndWait(album);
        ASSERT_TRUE(error) << album;
        EXPECT_EQ(error->code, kit::kPhotoLibraryWriteFailedError);
    }
    std::error_code ec;
    // An empty Documents folder and no media/a folder show that the climbing and nested names
    // wrote nothing anywhere.
    EXPECT_TRUE(std::filesystem::is_empty(kit::Sandbox::current().documents(), ec));
    EXPECT_FALSE(std::filesystem::exists(kit::Sandbox::current().media() / "a", ec));
}

// The picture is written on a worker: saves made before the loop turns still get a name each.
TEST_F(PhotoLibraryTest, SavesStartedTogetherGetAFileEach) {
    std::vector<std::optional<kit::Error>> results;
    for (int i = 0; i < 3; ++i)
        PhotoLibrary::saveImage(*picture, "Album", [&](const auto& error) { results.push_back(error); });
    EXPECT_TRUE(results.empty());
    // A single drain has to finish all three writes, so each save must already hold its own name
    // while the others are pending.
    ASSERT_TRUE(kit::RunLoop::main().runUntilIdle());
    EXPECT_EQ(results, (std::vector<std::optional<kit::Error>>(3, std::nullopt)));
    EXPECT_EQ(PhotoLibrary::savedFiles("Album").size(), 3u);
}

TEST_F(PhotoLibraryTest, AFailedWriteGivesAnErrorAndNoFile) {
    const auto blocked = kit::Sandbox::current().media() / "Blocked";
    // A plain file under the album's name stops the folder from being made, which gives the write
    // failure checked below.
    ASSERT_TRUE(kit::files::writeAtomically(blocked, kit::Data{1}));  // a file where the album's folder goes
    auto error = saveAndWait("Blocked");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, kit::kPhotoLibraryWriteFailedError);
    EXPECT_TRUE(PhotoLibrary::savedFiles("Blocked").empty());
}

TEST_F(PhotoLibraryTest, ACompletionIsOptional) {
    // A null completion: the save still happens once the loop runs.
    PhotoLibrary::saveImage(*picture, "Album", nullptr);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(PhotoLibrary::savedFiles("Album").size(), 1u);
}

}  // namespace
