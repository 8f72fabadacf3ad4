/*
 * Checks the shared Keychain, which keeps secrets by service and account in one owner-only file
 * named items in the sandbox keychain folder. Keychain::resetShared stands for a relaunch, so
 * tests write, reset and read again to prove what reached disk. Other tests tamper with the file
 * or its folder between calls. Loose permissions must be tightened on open. A folder or unreadable
 * contents must be renamed with a .corrupt-1 suffix, leaving the keychain empty. A plain file in
 * place of the folder must make write report failure.
 */
#include "foundation/Keychain.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/FileIO.h"
#include "foundation/KeyedArchive.h"
#include "foundation/Sandbox.h"
#include "support/SandboxFixture.h"

namespace {

namespace fs = std::filesystem;
using kit::Keychain;

class KeychainTest : public support::SandboxTest {
protected:
    static Keychain& keychain() { return Keychain::shared(); }
    static fs::path storeFile() { return kit::Sandbox::current().keychain() / "items"; }
    // Masking with perms::all drops the set-id and sticky bits, so only the nine read, write and
    // execute bits are compared.
    static fs::perms modeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }
};

TEST_F(KeychainTest, WritesReadsUpdatesAndRemovesAnItem) {
    EXPECT_FALSE(keychain().contains("api", "ana"));
    // A missing item reads as an empty string, so contains is the only way to tell it from an
    // empty secret.
    EXPECT_EQ(keychain().read("api", "ana"), "");

    EXPECT_TRUE(keychain().write("api", "ana", "s3cret"));
    EXPECT_TRUE(keychain().contains("api", "ana"));
    EXPECT_EQ(keychain().read("api", "ana"), "s3cret");

    EXPECT_TRUE(keychain().write("api", "ana", "changed"));
    EXPECT_EQ(keychain().read("api", "ana"), "changed");

    EXPECT_TRUE(keychain().remove("api", "ana"));
    EXPECT_FALSE(keychain().contains("api", "ana"));
    EXPECT_EQ(keychain().read("api", "ana"), "");
    // Removing an item that is already gone reports false.
    EXPECT_FALSE(keychain().remove("api", "ana"));
}

TEST_F(KeychainTest, ItemsAreKeyedByServiceAndAccountTogether) {
    ASSERT_TRUE(keychain().write("api", "ana", "one"));
    ASSERT_TRUE(keychain().write("api", "bo", "two"));
    ASSERT_TRUE(keychain().write("social", "ana", "three"));

    EXPECT_EQ(keychain().read("api", "ana"), "one");
    EXPECT_EQ(keychain().read("api", "bo"), "two");
    EXPECT_EQ(keychain().read("social", "ana"), "three");
    EXPECT_FALSE(keychain().contains("social", "bo"));

    // Removing one pair leaves alone the items that share only its service or only its account.
    EXPECT_TRUE(keychain().remove("api", "ana"));
    EXPECT_EQ(keychain().read("api", "bo"), "two");
    EXPECT_EQ(keychain().read("social", "ana"), "three");
}

TEST_F(KeychainTest, EmptySecretIsStillAnItem) {
    ASSERT_TRUE(keychain().write("api", "ana", ""));
    EXPECT_TRUE(keychain().contains("api", "ana"));
    EXPECT_TRUE(keychain().remove("api", "ana"));
}

TEST_F(KeychainTest, ItemsSurviveARelaunch) {
    ASSERT_TRUE(keychain().write("api", "ana", "s3cret"));
    ASSERT_TRUE(keychain().write("api", "bo", "other"));
    // The removal must reach disk as well as the write, or "bo" would come back after the reset.
    ASSERT_TRUE(keychain().remove("api", "bo"));
    Keychain::resetShared();
    EXPECT_EQ(keychain().read("api", "ana"), "s3cret");
    EXPECT_FALSE(keychain().contains("api", "bo"));
}

TEST_F(KeychainTest, StoreIsReadableByItsOwnerOnly) {
    ASSERT_TRUE(keychain().write("api", "ana", "s3cret"));
    // The file must be 0600 and its folder 0700.
    EXPECT_EQ(modeOf(storeFile()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(modeOf(storeFile().parent_path()), fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(storeFile().parent_path()))
        EXPECT_EQ(entry.path().filename(), "items");  // no temporary file left behind
}

TEST_F(KeychainTest, AStoreFoundReadableByOthersIsMadeOwnerOnlyWhenOpened) {
    ASSERT_TRUE(keychain().write("api", "ana", "s3cret"));
    // Group and others are given read access here, as a file left by other means might have.
    fs::permissions(storeFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read);
    Keychain::resetShared();
    EXPECT_EQ(modeOf(storeFile()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(keychain().read("api", "ana"), "s3cret");
}

TEST_F(KeychainTest, AFolderInPlaceOfTheStoreIsSetAsideAndTheKeychainStartsEmpty) {
    fs::create_directories(storeFile() / "inside");
    Keychain::resetShared();
    EXPECT_FALSE(keychain().contains("api", "ana"));
    // The folder is moved aside whole, its contents included.
    EXPECT_TRUE(fs::is_directory(storeFile().string() + ".corrupt-1/inside"));
    EXPECT_TRUE(keychain().write("api", "ana", "fresh"));
    Keychain::resetShared();
    EXPECT_EQ(keychain().read("api", "ana"), "fresh");
}

TEST_F(KeychainTest, SecretIsNotKeptInUserDefaults) {
    ASSERT_TRUE(keychain().write("api", "ana", "s3cret"));
    for (const auto& entry : fs::recursive_directory_iterator(kit::Sandbox::current().preferences())) {
        auto bytes = kit::files::read(entry.path());
        ASSERT_TRUE(bytes);
        EXPECT_EQ(kit::stringFromData(*bytes).find("s3cret"), std::string::npos) << entry.path();
    }
}

TEST_F(KeychainTest, CorruptStoreIsSetAsideAndReadsEmpty) {
    // The second case is a well-formed archive of an array, yet the keychain must still set it
    // aside.
    const kit::Data cases[] = {
        kit::dataFromString("garbage"),
        kit::KeyedArchive::archive(kit::Array{"api", "ana"}),
    };
    for (const kit::Data& bytes : cases) {
        // Clears the previous round's set-aside copy, so the name checked below holds this round's
        // bytes.
        fs::remove_all(storeFile().string() + ".corrupt-1");
        ASSERT_TRUE(kit::files::writeAtomically(storeFile(), bytes, /*ownerOnly=*/true));
        Keychain::resetShared();

        EXPECT_FALSE(keychain().contains("api", "ana"));
        const fs::path aside = storeFile().string() + ".corrupt-1";
        EXPECT_EQ(kit::files::read(aside), bytes);
        EXPECT_EQ(modeOf(aside), fs::perms::owner_read | fs::perms::owner_write);

        EXPECT_TRUE(keychain().write("api", "ana", "fresh"));
        Keychain::resetShared();
        EXPECT_EQ(keychain().read("api", "ana"), "fresh");
        // Saving the fresh store leaves the set-aside copy untouched.
        EXPECT_EQ(kit::files::read(aside), bytes);
    }
}

TEST_F(KeychainTest, WriteReportsAStoreThatCannotBeSaved) {
    // A plain file where the keychain folder belongs makes every write fail, even for root.
    const fs::path folder = storeFile().parent_path();
    fs::remove_all(folder);
    // writeAtomically puts a plain file where the folder should be.
    ASSERT_TRUE(kit::files::writeAtomically(folder, kit::dataFromString("in the way")));
    EXPECT_FALSE(keychain().write("api", "ana", "s3cret"));

    // Once the file is gone, the same keychain instance can write again, and the item survives a
    // reset.
    fs::remove(folder);
    EXPECT_TRUE(keychain().write("api", "ana", "s3cret"));
    Keychain::resetShared();
    EXPECT_EQ(keychain().read("api", "ana"), "s3cret");
}

}  // namespace
