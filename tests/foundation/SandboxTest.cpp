/*
 * Exercises the sandbox folder layout and the file helpers inside a per-test temporary root from
 * the fixture, whose `home` is the current sandbox root and holds Documents, Library, Media and
 * tmp. The sandbox tests check that each standard folder sits under the root, that the keychain
 * folder is owner-only, how the default root is chosen from environment variables, and that a file
 * blocking a folder's path is moved aside. The file tests check atomic writes, permission modes,
 * the outcomes for paths of the wrong kind and the numbered `.corrupt-N` copies made by setAside.
 * Several tests switch the root and set it back to `home` before they end.
 */
#include "foundation/Sandbox.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/FileIO.h"
#include "support/SandboxFixture.h"

namespace {

namespace fs = std::filesystem;
using kit::Sandbox;

// Masking with fs::perms::all keeps only the nine read/write/execute bits, so set-id and sticky
// bits never affect a comparison.
fs::perms modeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

// Directory iteration order is unspecified, so the names are sorted before tests compare them with
// a fixed vector.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets an environment variable for one scope and restores what was there.
class ScopedEnv {
public:
    // The old value is captured before anything changes, so the destructor can restore it; a null
    // `value` removes the variable instead of setting it.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // If the variable was absent before, `old_` is empty and the variable is removed rather than
    // left holding the scoped value.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the caller's string must outlive this object; the tests pass
    // string literals.
    const char* name_;
    std::optional<std::string> old_;
};

using SandboxFoldersTest = support::SandboxTest;

// The root must be exactly the fixture's `home`, one level inside the system temp folder, and
// every standard folder must exist beneath it.
TEST_F(SandboxFoldersTest, TemporaryRootHoldsEveryFolder) {
    const Sandbox& sandbox = Sandbox::current();
    EXPECT_EQ(sandbox.root(), home);
    EXPECT_TRUE(fs::equivalent(home.parent_path(), fs::temp_directory_path()));
    for (const fs::path& folder : {sandbox.documents(), sandbox.caches(), sandbox.preferences(), sandbox.tmp(),
                                   sandbox.media(), sandbox.keychain()}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        // rfind with position 0 only looks for a match starting at index 0, so a result of 0 means
        // `home` is a prefix of the folder's path.
        EXPECT_EQ(folder.string().rfind(home.string(), 0), 0u) << folder;
    }
    EXPECT_EQ(modeOf(sandbox.keychain()), fs::perms::owner_all);
}

// useTemporaryRoot both makes a new root current and returns it; the test switches back to `home`
// and deletes the new one so the fixture's cleanup finds its own root in place.
TEST_F(SandboxFoldersTest, EachTemporaryRootIsFresh) {
    const fs::path next = Sandbox::useTemporaryRoot();
    EXPECT_NE(next, home);
    EXPECT_TRUE(fs::is_directory(Sandbox::current().documents()));
    Sandbox::setRoot(home);
    fs::remove_all(next);
}

// The parent "nested" does not exist yet, so setRoot must create intermediate folders as well as
// the Library layout, with Keychains at mode 0700.
TEST_F(SandboxFoldersTest, SetRootCreatesTheFoldersOfANewRoot) {
    const fs::path root = home / "nested" / "home";
    Sandbox::setRoot(root);
    EXPECT_EQ(Sandbox::current().root(), root);
    EXPECT_TRUE(fs::is_directory(root / "Library" / "Preferences"));
    EXPECT_EQ(modeOf(root / "Library" / "Keychains"), fs::perms::owner_all);
}

// Precedence runs from the first variable, used as is, to XDG_DATA_HOME with "tavelin" appended,
// to HOME with ".local/share/tavelin" appended.
TEST_F(SandboxFoldersTest, DefaultRootFollowsTheEnvironment) {
    {
        ScopedEnv tavelin("TAVELIN_HOME", "/srv/tavelin");
        EXPECT_EQ(Sandbox::defaultRoot(), fs::path("/srv/tavelin"));
    }
    // These unnamed-scope objects live until the test ends, so each lower-precedence case runs
    // with every higher one removed; destruction in reverse order restores the original values.
    ScopedEnv tavelin("TAVELIN_HOME", nullptr);
    {
        ScopedEnv data("XDG_DATA_HOME", "/data");
        EXPECT_EQ(Sandbox::defaultRoot(), fs::path("/data/tavelin"));
    }
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv user("HOME", "/home/ana");
    EXPECT_EQ(Sandbox::defaultRoot(), fs::path("/home/ana/.local/share/tavelin"));
}

using FileIOTest = support::SandboxTest;

// The second, longer write must fully replace the first, and the folder must hold only note.bin,
// so no temporary file survives the replace; the default mode is 0644.
TEST_F(FileIOTest, WriteAtomicallyReplacesTheFileAndLeavesNoTemporaryFile) {
    const fs::path file = home / "Documents" / "note.bin";
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("first")));
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("second, longer")));
    EXPECT_EQ(kit::files::read(file), kit::dataFromString("second, longer"));
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"note.bin"});
    EXPECT_EQ(modeOf(file), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
}

// Both missing folders a and b are created, and an empty write reads back as an empty Data rather
// than as nothing, which is what a missing file gives.
TEST_F(FileIOTest, WriteAtomicallyCreatesMissingFoldersAndWritesEmptyFiles) {
    const fs::path file = home / "a" / "b" / "empty";
    ASSERT_TRUE(kit::files::writeAtomically(file, {}));
    EXPECT_EQ(kit::files::read(file), kit::Data());
}

// The owner-only mode 0600 must hold both when the file is created and when an existing file is
// replaced.
TEST_F(FileIOTest, OwnerOnlyFileIsMode0600) {
    const fs::path file = home / "secret";
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("x"), /*ownerOnly=*/true));
    EXPECT_EQ(modeOf(file), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("y"), /*ownerOnly=*/true));
    EXPECT_EQ(modeOf(file), fs::perms::owner_read | fs::perms::owner_write);
}

// Writing below a regular file must fail; the listing shows the fixture's four folders plus
// blocker, so no partial or temporary file was left in `home`.
TEST_F(FileIOTest, FailedWriteLeavesNothingBehind) {
    const fs::path blocker = home / "blocker";
    ASSERT_TRUE(kit::files::writeAtomically(blocker, kit::dataFromString("a file, not a folder")));
    EXPECT_FALSE(kit::files::writeAtomically(blocker / "file", kit::dataFromString("x")));
    EXPECT_EQ(kit::files::read(blocker), kit::dataFromString("a file, not a folder"));
    EXPECT_EQ(namesIn(home), (std::vector<std::string>{"Documents", "Library", "Media", "blocker", "tmp"}));
}

TEST_F(FileIOTest, ReadOfAMissingFileIsNothing) {
    EXPECT_FALSE(kit::files::read(home / "missing"));
}

// A folder where a file belongs, a file where a folder belongs, or a pipe: each call gives its usual
// outcome, throws nothing, blocks on nothing and leaves what is there as it was.
TEST_F(FileIOTest, PathsOfTheWrongKindGiveTheUsualOutcomes) {
    const fs::path folder = home / "folder";
    const fs::path file = home / "file";
    const fs::path pipe = home / "pipe";
    fs::create_directories(folder / "inside");
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("kept")));
    // A named pipe with mode 0600; reading it must return nothing instead of waiting for a writer.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    EXPECT_EQ(kit::files::kindOf(folder), kit::files::Kind::Folder);
    EXPECT_EQ(kit::files::kindOf(file), kit::files::Kind::File);
    EXPECT_EQ(kit::files::kindOf(pipe), kit::files::Kind::Other);
    EXPECT_EQ(kit::files::kindOf(home / "missing"), kit::files::Kind::Missing);
    EXPECT_EQ(kit::files::kindOf(file / "below"), kit::files::Kind::Missing);

    EXPECT_FALSE(kit::files::read(folder));
    EXPECT_FALSE(kit::files::read(pipe));
    EXPECT_FALSE(kit::files::read(file / "below"));
    EXPECT_FALSE(kit::files::writeAtomically(folder, kit::dataFromString("x")));
    EXPECT_FALSE(kit::files::makeFolders(file));
    EXPECT_FALSE(kit::files::makeFolders(file / "below"));
    EXPECT_TRUE(kit::files::makeFolders(folder));
    EXPECT_FALSE(kit::files::remove(folder));
    EXPECT_TRUE(kit::files::remove(file / "below"));

    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_EQ(kit::files::read(file), kit::dataFromString("kept"));
    // The listing after all those calls proves none of them created, renamed or removed an entry.
    EXPECT_EQ(namesIn(home), (std::vector<std::string>{"Documents", "Library", "Media", "file", "folder", "pipe", "tmp"}));

    // setAside also works on a folder and moves its whole tree, including "inside".
    EXPECT_EQ(kit::files::setAside(folder), home / "folder.corrupt-1");
    EXPECT_TRUE(fs::is_directory(home / "folder.corrupt-1" / "inside"));
}

// Both paths are opened to 0777 first. The file ends at 0600 and the folder at 0700, so execute is
// kept only on the folder. A missing path counts as success.
TEST_F(FileIOTest, RestrictToOwnerTakesTheRightsOfGroupAndOthers) {
    const fs::path file = home / "shared";
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("x")));
    fs::permissions(file, fs::perms::all);
    fs::create_directories(home / "open");
    fs::permissions(home / "open", fs::perms::all);
    EXPECT_TRUE(kit::files::restrictToOwner(file));
    EXPECT_TRUE(kit::files::restrictToOwner(home / "open"));
    EXPECT_TRUE(kit::files::restrictToOwner(home / "missing"));
    EXPECT_EQ(modeOf(file), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(modeOf(home / "open"), fs::perms::owner_all);
}

// A file that stands in for a folder of the sandbox, or for a folder above one, is kept aside and
// the folder made, so what is written there later is kept.
TEST_F(SandboxFoldersTest, AFileInPlaceOfAFolderIsKeptAsideAndTheFolderMade) {
    const fs::path root = home / "damaged";
    for (const char* name : {"Library", "Library/Caches", "Library/Keychains"}) {
        SCOPED_TRACE(name);
        fs::remove_all(root);
        ASSERT_TRUE(kit::files::writeAtomically(root / name, kit::dataFromString("not a folder")));
        Sandbox::setRoot(root);
        fs::path aside = root / name;
        // Using += appends to the last component, so "Library/Caches" becomes
        // "Library/Caches.corrupt-1" beside the original; operator/ would add a child instead.
        aside += ".corrupt-1";
        EXPECT_EQ(kit::files::read(aside), kit::dataFromString("not a folder"));
        EXPECT_TRUE(fs::is_directory(Sandbox::current().preferences()));
        EXPECT_TRUE(fs::is_directory(Sandbox::current().keychain()));
        EXPECT_TRUE(kit::files::writeAtomically(root / name / "file", kit::dataFromString("x")));
    }
    // Later checks and the fixture's cleanup expect `home` to be current again.
    Sandbox::setRoot(home);
}

// With store.corrupt-1 already present, the second setAside picks the next free number, 2, and
// each move leaves no file at the original path.
TEST_F(FileIOTest, SetAsideNumbersEachDamagedCopy) {
    const fs::path file = home / "store";
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("one")));
    EXPECT_EQ(kit::files::setAside(file), home / "store.corrupt-1");
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("two")));
    EXPECT_EQ(kit::files::setAside(file), home / "store.corrupt-2");

    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(kit::files::read(home / "store.corrupt-1"), kit::dataFromString("one"));
    EXPECT_EQ(kit::files::read(home / "store.corrupt-2"), kit::dataFromString("two"));
}

// Nothing to move gives an empty path, and no file or folder is created.
TEST_F(FileIOTest, SetAsideOfAMissingFileFails) {
    EXPECT_EQ(kit::files::setAside(home / "missing"), fs::path());
    EXPECT_EQ(namesIn(home), (std::vector<std::string>{"Documents", "Library", "Media", "tmp"}));
}

}  // namespace
