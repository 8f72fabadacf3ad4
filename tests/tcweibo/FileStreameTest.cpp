/*
 * Checks FileStreame's per-account storage under the sandbox's documents folder: list files for
 * mutual friends, intimate friends and topics, a head-picture folder, and deleting an account
 * folder. Each path getter returns an optional path. The tests expect no path for account names or
 * picture URLs that would lead out of the folder. readList gives an empty array for a file never
 * written, the stored array when the file holds one, and nullopt for any other content.
 */
#include <gtest/gtest.h>

#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "core/PropertyList.h"
#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"
#include "support/SandboxFixture.h"
#include "ui/Image.h"

namespace {

// Adds only a shortcut to the current sandbox's documents folder, which every expected path below
// is built from.
class FileStreameTest : public support::SandboxTest {
protected:
    std::filesystem::path documents() const { return kit::Sandbox::current().documents(); }
};

// A list file that has never been written reads as an empty array, not as nullopt, so a caller can
// start appending at once.
TEST_F(FileStreameTest, ListFilesStartAsEmptyArraysInTheAccountFolder) {
    const auto mutual = FileStreame::getMutualFriendPath("tavelin_demo");
    ASSERT_TRUE(mutual);
    EXPECT_EQ(*mutual, documents() / "TecentMicroBlogSdk" / "tavelin_demo" / "mutualFriend.plist");
    EXPECT_EQ(FileStreame::readList(*mutual), kit::Array());
    EXPECT_EQ(FileStreame::getIntimateFriendPath("tavelin_demo")->filename(), "intimateFriend.plist");
    const auto topic = FileStreame::getTopicPath("tavelin_demo");
    ASSERT_TRUE(topic);

    // A file that is there is kept; one that is not a property-list array reads as nothing.
    const kit::Array topics{"旅行", "a<&>b"};
    // The second topic holds <, & and >, which a property list must escape, so the round trip also
    // checks the escaping.
    ASSERT_TRUE(kit::files::writeAtomically(*topic, *propertyList(topics)));
    // Asking for the path again with the file in place gives the same path, and the next read
    // shows the content was left as written.
    EXPECT_EQ(FileStreame::getTopicPath("tavelin_demo"), topic);
    EXPECT_EQ(FileStreame::readList(*topic), topics);
    // A dictionary is valid property-list data but not an array, and the truncated document is not
    // valid at all. Both read as nullopt, which callers can tell apart from an empty list.
    ASSERT_TRUE(kit::files::writeAtomically(*topic, *propertyList(kit::Dict{{"a", 1}})));
    EXPECT_EQ(FileStreame::readList(*topic), std::nullopt);
    ASSERT_TRUE(kit::files::writeAtomically(*topic, kit::dataFromString("<plist><array>")));
    EXPECT_EQ(FileStreame::readList(*topic), std::nullopt);

    // Deleting the account folder removes the list files in it. Deleting a folder that does not
    // exist reports false.
    EXPECT_TRUE(FileStreame::deleteDirectory(*FileStreame::getUserDirectory("tavelin_demo")));
    EXPECT_FALSE(std::filesystem::exists(mutual->parent_path()));
    EXPECT_FALSE(FileStreame::deleteDirectory(documents() / "TecentMicroBlogSdk" / "gone"));
}

// Each name is empty, names the folder itself or its parent, or holds a separator of either kind.
// Every getter must refuse it rather than build a path outside the account's own folder.
TEST_F(FileStreameTest, NamesThatLeaveTheFolderGiveNoPath) {
    for (const char* name : {"", ".", "..", "../..", "a/b", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FileStreame::getUserDirectory(name), std::nullopt);
        EXPECT_EQ(FileStreame::getTopicPath(name), std::nullopt);
        EXPECT_EQ(FileStreame::getHeadPath(name, "http://h/abc123"), std::nullopt);
    }
    // The name with an embedded NUL is built with an explicit length of 3; a plain literal would
    // stop at the NUL and test only "a".
    EXPECT_EQ(FileStreame::getUserDirectory(std::string("a\0b", 3)), std::nullopt);
    // deleteDirectory refuses the documents folder and a path that climbs out of FileStreame's
    // root, and the documents folder must still exist afterwards.
    EXPECT_FALSE(FileStreame::deleteDirectory(documents()));
    EXPECT_FALSE(FileStreame::deleteDirectory(FileStreame::root() / ".."));
    EXPECT_TRUE(std::filesystem::exists(documents()));
}

// getHeadName keeps what follows the last slash, and a text with no slash is its own name.
TEST_F(FileStreameTest, HeadNamesArePathsLastComponents) {
    EXPECT_EQ(FileStreame::getHeadName("http://app.qlogo.cn/mbloghead/abc123"), "abc123");
    EXPECT_EQ(FileStreame::getHeadName("abc123"), "abc123");
    EXPECT_EQ(FileStreame::getHeadPath("tavelin_demo", "http://h/x/abc123"),
              documents() / "TecentMicroBlogSdk" / "tavelin_demo" / "head" / "abc123");
    // An empty URL, one ending in a slash, one whose last component is . or .., and one holding a
    // backslash all give no usable file name, so no head path is returned.
    EXPECT_EQ(FileStreame::getHeadPath("tavelin_demo", ""), std::nullopt);
    for (const char* url : {"http://h/x/", "http://h/..", "http://h/.", "http://h/a\\b"})
        EXPECT_EQ(FileStreame::getHeadPath("tavelin_demo", url), std::nullopt) << url;
}

// The path's suffix picks the encoding: .png is written as PNG, anything else as JPEG at quality
// 0.0, byte for byte what the image encodes to.
TEST_F(FileStreameTest, HeadsArePngByTheirNameElseJpegAndReplaceWhatWasThere) {
    const auto picture = kit::Image::filled(8, 8, 0xFF0000FF);
    const auto png = *FileStreame::getHeadPath("tavelin_demo", "http://h/face.png");
    const auto jpeg = *FileStreame::getHeadPath("tavelin_demo", "http://h/face");
    // The old bytes already at the JPEG path are replaced, and no temp.jpg may be left in the head
    // folder after the saves.
    ASSERT_TRUE(kit::files::writeAtomically(jpeg, kit::dataFromString("old")));
    EXPECT_TRUE(FileStreame::saveHeadToFile(picture, png));
    EXPECT_TRUE(FileStreame::saveHeadToFile(picture, jpeg));
    EXPECT_EQ(kit::files::read(png), picture->pngData());
    EXPECT_EQ(kit::files::read(jpeg), picture->jpegData(0.0));
    EXPECT_FALSE(std::filesystem::exists(FileStreame::headCacheFolder() / "temp.jpg"));
    // A null image and a path outside the head folder are both refused.
    EXPECT_FALSE(FileStreame::saveHeadToFile(nullptr, png));
    EXPECT_FALSE(FileStreame::saveHeadToFile(picture, documents() / "elsewhere.png"));
}

}  // namespace
