/*
 * Exercises tcwb_lists, which merges a page of friends or topics into a property-list array file
 * at a FileStreame path for one account. Friends are keyed by their name string and topics by
 * their own text. A merge appends, in page order, only keys not stored yet and keeps the first
 * copy. It drops entries with no usable key, and leaves the file's bytes as they were when the
 * list cannot be read or the merged list cannot be written. The last two tests run merges against
 * one file from queued background jobs and from plain threads, then count what was stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <thread>

#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/RelayModule/TCWBListMerge.h"
#include "core/PropertyList.h"
#include "driver/Reset.h"
#include "foundation/RunLoop.h"
#include "foundation/FileIO.h"
#include "support/SandboxFixture.h"

namespace {

// The nick defaults to the name, so a later page can send a stored name with another nick and show
// that the stored entry wins.
kit::Value person(const std::string& name, const std::string& nick = "") {
    return kit::Dict{{"name", name}, {"nick", nick.empty() ? name : nick}};
}

// Names of a stored list in order, which is the order the merges must keep.
std::vector<std::string> names(const kit::Array& list) {
    std::vector<std::string> found;
    for (const auto& item : list) found.push_back(item["name"].stringValue());
    return found;
}

class ListMerge : public support::SandboxTest {
protected:
    std::filesystem::path friends() const { return *FileStreame::getMutualFriendPath("tavelin_demo"); }
    std::filesystem::path topics() const { return *FileStreame::getTopicPath("tavelin_demo"); }
};

TEST_F(ListMerge, AppendsInOrderOnlyTheFriendsWhoseNameIsNotStoredYet) {
    ASSERT_TRUE(tcwb_lists::mergeFriends(friends(), {person("b"), person("a")}));
    // A repeated page adds nothing; a new name is appended, once even when the page repeats it.
    ASSERT_TRUE(tcwb_lists::mergeFriends(friends(), {person("a", "changed"), person("c"), person("b"), person("c")}));
    const auto stored = FileStreame::readList(friends());
    ASSERT_TRUE(stored);
    EXPECT_EQ(names(*stored), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ((*stored)[1]["nick"].stringValue(), "a");  // the first one stays as it was
}

TEST_F(ListMerge, TopicsAreStoredOnceEachNewOneAtTheEnd) {
    ASSERT_TRUE(tcwb_lists::mergeTopics(topics(), {"旅行", "壁纸"}));
    ASSERT_TRUE(tcwb_lists::mergeTopics(topics(), {"壁纸", "iPhone壁纸", "旅行"}));
    EXPECT_EQ(FileStreame::readList(topics()), (kit::Array{"旅行", "壁纸", "iPhone壁纸"}));
}

// A friend is refused when its name is not a string or is empty, or when the entry is not a
// dictionary. A topic is refused unless it is a non-empty string. Three rounds show that refused
// entries are never added later and the valid ones are stored once.
TEST_F(ListMerge, EntriesWithoutAnIdentityAreNeverStored) {
    const kit::Array friendPage = {kit::Dict{{"name", 5}, {"nick", "number"}}, kit::Value("not a friend"),
                                   kit::Dict{{"nick", "nameless"}}, kit::Dict{{"name", ""}}, person("a")};
    // Into an empty list and into one that holds entries alike, page after page.
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(tcwb_lists::mergeFriends(friends(), friendPage));
        ASSERT_TRUE(tcwb_lists::mergeTopics(topics(), {5, "旅行", kit::Value(), "", kit::Array{"x"}}));
    }
    const auto stored = FileStreame::readList(friends());
    ASSERT_TRUE(stored);
    EXPECT_EQ(names(*stored), (std::vector<std::string>{"a"}));
    EXPECT_EQ(FileStreame::readList(topics()), (kit::Array{"旅行"}));
}

// withHeads copies a headurl string into head, and an entry with no headurl gets no head key at
// all. The null and non-dictionary items are there to show the call still returns a page for them.
TEST_F(ListMerge, AFriendWithoutAPictureAddressIsStoredWithoutAHead) {
    const kit::Array page = tcwb_lists::withHeads(
        {kit::Dict{{"name", "a"}, {"headurl", "http://pic/a"}}, kit::Dict{{"name", "b"}},
         kit::Dict{{"name", "c"}, {"headurl", nullptr}}, "neither"});
    EXPECT_EQ(page[0]["head"].stringValue(), "http://pic/a");
    EXPECT_FALSE(page[1].asDict()->contains("head"));
    ASSERT_TRUE(tcwb_lists::mergeFriends(friends(), {page[0], page[1]}));
    const auto stored = FileStreame::readList(friends());
    ASSERT_TRUE(stored);
    EXPECT_EQ(names(*stored), (std::vector<std::string>{"a", "b"}));
}

// The file is written raw with a NaN real. Two merges must read the list, append to it and write
// it back around that value.
TEST_F(ListMerge, AListHoldingARealThatIsNotFiniteStillTakesMerges) {
    const std::string held = "<plist><array><dict><key>name</key><string>a</string><key>score</key><real>nan</real>"
                             "</dict></array></plist>";
    ASSERT_TRUE(kit::files::writeAtomically(friends(), kit::Data(held.begin(), held.end())));
    ASSERT_TRUE(tcwb_lists::mergeFriends(friends(), {person("b")}));
    ASSERT_TRUE(tcwb_lists::mergeFriends(friends(), {person("c")}));
    const auto stored = FileStreame::readList(friends());
    ASSERT_TRUE(stored);
    EXPECT_EQ(names(*stored), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ListMerge, AListThatCannotBeReadOrWrittenKeepsItsContent) {
    // A null value has no property-list form, so the write fails and the merge reports false
    // without touching the bytes on disk.
    ASSERT_TRUE(tcwb_lists::mergeFriends(friends(), {person("a")}));
    const auto before = kit::files::read(friends());
    // A null from the reply cannot be stored in a property list.
    EXPECT_FALSE(tcwb_lists::mergeFriends(friends(), {kit::Dict{{"name", "b"}, {"location", nullptr}}}));
    EXPECT_EQ(kit::files::read(friends()), before);

    // A dictionary at the top is not a list. The merge refuses it rather than overwriting the file
    // with a new array.
    const std::string notAList = "<plist><dict></dict></plist>";
    ASSERT_TRUE(kit::files::writeAtomically(topics(), kit::Data(notAList.begin(), notAList.end())));
    EXPECT_FALSE(tcwb_lists::mergeTopics(topics(), {"旅行"}));
    EXPECT_EQ(kit::files::read(topics()), kit::Data(notAList.begin(), notAList.end()));
}

// The first job blocks until released, so all forty merges are still queued when resetPlatform
// starts. When it returns, every merge must be in the file and the folder may hold nothing but the
// list file.
TEST_F(ListMerge, MergesPendingAtShutdownAllEndBeforeItReturnsAndLeaveNoTemporary) {
    // One worker held until the shutdown starts, the merges queued behind it.
    std::promise<void> release;
    // The comma expression waits, then yields 0, giving the job an int result for its completion
    // handler.
    kit::runInBackground([held = release.get_future().share()] { return held.wait(), 0; }, [](int) {});
    constexpr int kMerges = 40;
    const auto path = friends();
    for (int i = 0; i < kMerges; ++i)
        kit::runInBackground([path, i] { return tcwb_lists::mergeFriends(path, {person("f" + std::to_string(i))}); },
                             [](bool) {});
    release.set_value();
    kit::driver::resetPlatform();
    const auto stored = FileStreame::readList(path);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), static_cast<std::size_t>(kMerges));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"mutualFriend.plist"}));
}

// Eight threads each merge 25 pages of two names, one of them shared by all. Without lost updates
// or double appends, exactly 1 + 8 × 25 = 201 names are stored.
TEST_F(ListMerge, MergesOfOneFileAtOnceLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string own = "t" + std::to_string(t) + "_" + std::to_string(i);
                // Each page repeats a name the others send too.
                tcwb_lists::mergeFriends(friends(), {person("shared"), person(own)});
            }
        });
    }
    for (auto& thread : threads) thread.join();
    const auto stored = FileStreame::readList(friends());
    ASSERT_TRUE(stored);
    auto found = names(*stored);
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected{"shared"};
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPerThread; ++i) expected.push_back("t" + std::to_string(t) + "_" + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found.size(), expected.size());
    EXPECT_EQ(found, expected);
}

}  // namespace
