// The Tencent Weibo list files and their merge: the input is a list file's bytes, then after a
// NUL a page of the reply (JSON). A merge into a file that reads as an array either writes an
// array holding the old entries first, each identity at most once among the entries added, or
// leaves the file as it was; a file that is not an array is never changed. No temporary stays.
#include <filesystem>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/RelayModule/TCWBListMerge.h"
#include "foundation/FileIO.h"
#include "foundation/Json.h"

namespace {

void checkMerge(const std::filesystem::path& path, const kit::Data& file, const kit::Array& page, bool friends) {
    if (!kit::files::writeAtomically(path, file)) return;
    const auto before = FileStreame::readList(path);
    const bool merged = friends ? tcwb_lists::mergeFriends(path, page) : tcwb_lists::mergeTopics(path, page);
    const auto after = FileStreame::readList(path);
    if (!before || !merged) {
        FUZZ_CHECK(!merged);
        FUZZ_CHECK(kit::files::read(path) == file);
        return;
    }
    FUZZ_CHECK(after.has_value());
    FUZZ_CHECK(after->size() >= before->size());
    FUZZ_CHECK(std::equal(before->begin(), before->end(), after->begin(), fuzz::equalTakingNaNs));
    if (before->empty()) return;  // an empty list takes the page as it is
    std::set<std::string> seen;
    for (auto it = after->begin() + static_cast<std::ptrdiff_t>(before->size()); it != after->end(); ++it) {
        const kit::Value& identity = friends ? (*it)["name"] : *it;
        FUZZ_CHECK(identity.isString() && !identity.asString()->empty());
        FUZZ_CHECK(seen.insert(*identity.asString()).second);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::useSandbox();
    const std::string_view input = fuzz::text(data, size);
    const auto split = std::min(input.find('\0'), input.size());
    const kit::Data file(data, data + split);
    const kit::Value reply = kit::json::parse(input.substr(std::min(split + 1, input.size())));
    const kit::Array page = reply.isArray() ? *reply.asArray() : kit::Array();
    const auto friends = FileStreame::getMutualFriendPath("fuzz");
    const auto topics = FileStreame::getTopicPath("fuzz");
    FUZZ_CHECK(friends && topics);
    checkMerge(*friends, file, tcwb_lists::withHeads(page), true);
    checkMerge(*topics, file, page, false);
    for (const auto& entry : std::filesystem::directory_iterator(friends->parent_path()))
        FUZZ_CHECK(entry.path().extension() == ".plist");
    return 0;
}
