/*
 * Tests the standard preferences store through a sandbox fixture: typed setters and getters,
 * saving to one archive file in the sandbox's Preferences folder, registered defaults, value
 * coercion, recovery from a corrupt file and failed writes. relaunch drops the shared instance so
 * the next standard() reads the file again. That is how each test tells what was written from what
 * is only in memory.
 */
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/FileIO.h"
#include "foundation/KeyedArchive.h"
#include "foundation/Sandbox.h"
#include "support/SandboxFixture.h"

namespace {

namespace fs = std::filesystem;
using kit::Array;
using kit::Dict;
using kit::UserDefaults;
using kit::Value;

class UserDefaultsTest : public support::SandboxTest {
protected:
    static UserDefaults& defaults() { return UserDefaults::standard(); }
    // The standard store's file lies in the current sandbox's Preferences folder, so its place
    // follows the sandbox root.
    static fs::path storeFile() { return kit::Sandbox::current().preferences() / "app.tavelin.plist"; }
    static void relaunch() { UserDefaults::resetStandard(); }
};

TEST_F(UserDefaultsTest, MissingKeyReadsAsNothing) {
    EXPECT_TRUE(defaults().objectForKey("absent").isNull());
    EXPECT_EQ(defaults().stringForKey("absent"), "");
    EXPECT_EQ(defaults().integerForKey("absent"), 0);
    EXPECT_EQ(defaults().doubleForKey("absent"), 0.0);
    EXPECT_FALSE(defaults().boolForKey("absent"));
    // The container getters give something that tests false when the key is absent.
    EXPECT_FALSE(defaults().dictionaryForKey("absent"));
    EXPECT_FALSE(defaults().arrayForKey("absent"));
    // Reading alone does not create the store file.
    EXPECT_FALSE(fs::exists(storeFile()));
}

TEST_F(UserDefaultsTest, SettersStoreEachTypeAsIs) {
    defaults().setString("ana", "name");
    defaults().setInteger(42, "count");
    defaults().setDouble(2.5, "ratio");
    defaults().setBool(true, "seen");
    defaults().setObject(Dict{{"a", 1}}, "dict");
    defaults().setObject(Array{"x", 2}, "list");
    defaults().setObject(kit::Date(1e9), "when");

    EXPECT_EQ(defaults().objectForKey("name"), Value("ana"));
    EXPECT_EQ(defaults().objectForKey("count"), Value(42));
    EXPECT_EQ(defaults().objectForKey("ratio"), Value(2.5));
    EXPECT_EQ(defaults().objectForKey("seen"), Value(true));
    EXPECT_EQ(defaults().dictionaryForKey("dict"), (Dict{{"a", 1}}));
    EXPECT_EQ(defaults().arrayForKey("list"), (Array{"x", 2}));
    // A Date is held and returned as a Date value.
    EXPECT_EQ(defaults().objectForKey("when"), Value(kit::Date(1e9)));
    // Container getters do not convert: an array reads as no dictionary, and a dictionary as no
    // array.
    EXPECT_FALSE(defaults().dictionaryForKey("list"));
    EXPECT_FALSE(defaults().arrayForKey("dict"));
}

TEST_F(UserDefaultsTest, ValuesSurviveARelaunchWithoutSynchronize) {
    defaults().setString("ana", "name");
    defaults().setInteger(7, "count");
    defaults().setObject(Dict{{"nested", Array{1, "two"}}}, "tree");
    defaults().setBool(true, "gone");
    defaults().removeObjectForKey("gone");

    // No synchronize comes before this relaunch, so the setters and the removal have already
    // reached the file.
    relaunch();
    EXPECT_EQ(defaults().stringForKey("name"), "ana");
    EXPECT_EQ(defaults().integerForKey("count"), 7);
    EXPECT_EQ(defaults().objectForKey("tree"), Value(Dict{{"nested", Array{1, "two"}}}));
    EXPECT_TRUE(defaults().objectForKey("gone").isNull());
    // With nothing pending, synchronize still reports success.
    EXPECT_TRUE(defaults().synchronize());
}

TEST_F(UserDefaultsTest, SettingNullRemovesTheKey) {
    defaults().setInteger(1, "k");
    // Setting a null Value succeeds and removes the key, both in memory and in the file.
    EXPECT_TRUE(defaults().setObject(Value(), "k"));
    EXPECT_TRUE(defaults().objectForKey("k").isNull());
    relaunch();
    EXPECT_TRUE(defaults().objectForKey("k").isNull());
}

TEST_F(UserDefaultsTest, ValuesAnArchiveCannotKeepAreRefused) {
    defaults().setString("kept", "k");
    // An Error cannot be archived, alone or nested in a dictionary. The setter returns false and
    // the stored text stays, in memory and on disk.
    EXPECT_FALSE(defaults().setObject(kit::Error{"d", 1, "failed"}, "k"));
    EXPECT_FALSE(defaults().setObject(Dict{{"inner", kit::Error{"d", 1, "failed"}}}, "k"));
    EXPECT_EQ(defaults().stringForKey("k"), "kept");
    relaunch();
    EXPECT_EQ(defaults().stringForKey("k"), "kept");
}

TEST_F(UserDefaultsTest, RegisteredDefaultsNeverOverrideStoredValues) {
    defaults().setString("stored", "both");
    // Stored values win, and registered ones show only where no stored value exists. They show
    // again once the stored value is removed, and a later registration of a key replaces the
    // earlier one.
    defaults().registerDefaults({{"both", "registered"}, {"only", "registered"}});
    EXPECT_EQ(defaults().stringForKey("both"), "stored");
    EXPECT_EQ(defaults().stringForKey("only"), "registered");

    defaults().removeObjectForKey("both");
    EXPECT_EQ(defaults().stringForKey("both"), "registered");

    defaults().registerDefaults({{"only", "again"}});
    EXPECT_EQ(defaults().stringForKey("only"), "again");
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAreNotWrittenAndVanishOnRelaunch) {
    // Registered defaults live only in memory: the relaunch drops them, while the stored integer
    // comes back from the file.
    defaults().registerDefaults({{"volatile", 5}});
    defaults().setInteger(1, "stored");
    relaunch();
    EXPECT_TRUE(defaults().objectForKey("volatile").isNull());
    EXPECT_EQ(defaults().integerForKey("stored"), 1);
}

// Expected results of stringForKey, integerForKey, doubleForKey and boolForKey for one stored
// value.
struct Coercion {
    Value value;
    std::string text;
    std::int64_t integer;
    double real;
    bool flag;
};

TEST_F(UserDefaultsTest, TypedGettersCoerceLikeThePlatform) {
    // Text is read for a leading number, so 12abc gives 12 and 1.9 gives integer 1, while YES is
    // true with integer 0. Whole reals print without a fraction and bools print as 1 and 0.
    // Arrays, dictionaries and data give empty text, zero and false.
    const Coercion table[] = {
        {"NO", "NO", 0, 0, false},
        {"YES", "YES", 0, 0, true},
        {"0", "0", 0, 0, false},
        {"12", "12", 12, 12, true},
        {"1.9", "1.9", 1, 1.9, true},
        {"12abc", "12abc", 12, 12, true},
        {"junk", "junk", 0, 0, false},
        {0, "0", 0, 0, false},
        {42, "42", 42, 42, true},
        {-3, "-3", -3, -3, true},
        {2.5, "2.5", 2, 2.5, true},
        {3.0, "3", 3, 3, true},
        {true, "1", 1, 1, true},
        {false, "0", 0, 0, false},
        {Array{1}, "", 0, 0, false},
        {Dict{{"a", 1}}, "", 0, 0, false},
        {kit::Data{1, 2}, "", 0, 0, false},
    };
    for (const Coercion& row : table) {
        SCOPED_TRACE(testing::Message() << "value " << row.value.stringValue() << " of type "
                                        << static_cast<int>(row.value.type()));
        // Each row runs twice on a fresh instance, once stored and once only registered, showing
        // both sources coerce alike.
        for (bool registered : {false, true}) {
            UserDefaults::resetStandard();
            if (registered) defaults().registerDefaults({{"k", row.value}});
            else defaults().setObject(row.value, "k");
            EXPECT_EQ(defaults().stringForKey("k"), row.text);
            EXPECT_EQ(defaults().integerForKey("k"), row.integer);
            EXPECT_DOUBLE_EQ(defaults().doubleForKey("k"), row.real);
            EXPECT_EQ(defaults().boolForKey("k"), row.flag);
        }
    }
}

TEST_F(UserDefaultsTest, CorruptStoreIsSetAsideAndReadsEmpty) {
    kit::Data archive = kit::KeyedArchive::archive(Dict{{"name", "ana"}, {"count", 3}});
    kit::Data truncated(archive.begin(), archive.begin() + archive.size() / 2);
    // Non-archive bytes, an empty file, an archive cut in half, and valid archives whose root is
    // not a dictionary.
    const std::pair<const char*, kit::Data> cases[] = {
        {"garbage", kit::dataFromString("not an archive at all")},
        {"empty file", {}},
        {"truncated archive", truncated},
        {"archive of an array", kit::KeyedArchive::archive(Array{"name", "ana"})},
        {"archive of a text", kit::KeyedArchive::archive(Value("ana"))},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // Removing the whole folder also deletes the copy set aside by the previous case, so each
        // case's copy is the first and is named .corrupt-1.
        fs::remove_all(kit::Sandbox::current().preferences());
        ASSERT_TRUE(kit::files::writeAtomically(storeFile(), bytes));
        relaunch();

        EXPECT_TRUE(defaults().objectForKey("name").isNull());
        // The unreadable file is moved aside byte for byte and the store starts empty, so later
        // writes do not destroy it.
        fs::path aside = storeFile().string() + ".corrupt-1";
        EXPECT_EQ(kit::files::read(aside), bytes);
        EXPECT_FALSE(fs::exists(storeFile()));

        defaults().setString("fresh", "name");
        relaunch();
        EXPECT_EQ(defaults().stringForKey("name"), "fresh");
        // The set-aside copy stays untouched after a new store is written and read back.
        EXPECT_EQ(kit::files::read(aside), bytes);
    }
}

TEST_F(UserDefaultsTest, FailedWriteStaysDirtyUntilSynchronizeSucceeds) {
    // A plain file where the Preferences folder belongs makes every write fail, even for root.
    const fs::path folder = kit::Sandbox::current().preferences();
    fs::remove_all(folder);
    ASSERT_TRUE(kit::files::writeAtomically(folder, kit::dataFromString("in the way")));

    defaults().setInteger(9, "count");
    // The value is readable in memory although its write failed, and it stays pending, so
    // synchronize returns false while the folder cannot be made.
    EXPECT_EQ(defaults().integerForKey("count"), 9);
    EXPECT_FALSE(defaults().synchronize());

    fs::remove(folder);
    // With the blocking file gone, synchronize writes the pending change, which the relaunch then
    // reads back.
    EXPECT_TRUE(defaults().synchronize());
    relaunch();
    EXPECT_EQ(defaults().integerForKey("count"), 9);
}

TEST_F(UserDefaultsTest, ResetStandardFollowsTheSandboxRoot) {
    defaults().setString("first", "where");
    const fs::path first = home;
    // The sandbox moves to a new root, but the store follows only after resetStandard.
    const fs::path second = kit::Sandbox::useTemporaryRoot();
    UserDefaults::resetStandard();
    EXPECT_TRUE(defaults().objectForKey("where").isNull());
    defaults().setString("second", "where");
    EXPECT_TRUE(fs::exists(second / "Library" / "Preferences" / "app.tavelin.plist"));

    // Going back to the first root and resetting reads that root's own file again.
    kit::Sandbox::setRoot(first);
    UserDefaults::resetStandard();
    EXPECT_EQ(defaults().stringForKey("where"), "first");
    fs::remove_all(second);
}

TEST_F(UserDefaultsTest, StoreOpenedOnItsOwnFileIsIndependent) {
    const fs::path file = home / "own.plist";
    // open binds a store to one file, apart from the standard store. ownerOnly leaves the file
    // readable and writable by its owner alone, and a second open of the file reads what the first
    // wrote.
    auto own = UserDefaults::open(file, /*ownerOnly=*/true);
    own->setString("mine", "k");
    defaults().setString("standard", "k");
    EXPECT_EQ(own->stringForKey("k"), "mine");
    EXPECT_EQ(UserDefaults::open(file)->stringForKey("k"), "mine");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
