#pragma once
// The Tencent Weibo account folder: "Documents/TecentMicroBlogSdk/<account name>" with the list
// files of the composer's pickers ("mutualFriend.plist", "intimateFriend.plist", "topic.plist",
// each an XML property-list array, made empty when missing) and the friends' head pictures
// ("head/<last component of the picture's address>"). An account name that is "", "." or "..", or
// holds "/", "\" or a NUL, gives no path, and so does a head name of that kind: nothing here is
// made or removed outside "Documents/TecentMicroBlogSdk/". Head pictures are written through the
// shared "Documents/TecentMicroBlogSdk/Head/cache/temp.jpg", on the main thread only.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace kit {
class Image;
}

class FileStreame {
public:
    using Path = std::filesystem::path;

    static std::optional<Path> getUserDirectory(std::string_view name);  // made when missing
    static std::optional<Path> getMutualFriendPath(std::string_view name);
    static std::optional<Path> getIntimateFriendPath(std::string_view name);
    static std::optional<Path> getTopicPath(std::string_view name);
    // `path`, after writing an empty array there when nothing is there (under the file's lock).
    static std::optional<Path> createFile(const Path& path);
    // The lock of a list file, held while it is made or rewritten: writers of one file take turns.
    static std::mutex& fileLock(const Path& path);
    static std::optional<Path> createDirectory(const Path& path);
    // False when nothing is at `path`; otherwise removes it with all inside and tells whether it went.
    static bool deleteDirectory(const Path& path);

    static std::optional<Path> getHeadDirectory(std::string_view name);
    static std::string getHeadName(std::string_view url);  // after the last "/", or all of it
    static std::optional<Path> getHeadPath(std::string_view name, std::string_view url);
    // PNG for a ".png" path, else JPEG at quality 0; true when the picture now lies at `path`.
    static bool saveHeadToFile(const std::shared_ptr<const kit::Image>& image, const Path& path);

    // A list file read as an array: nothing when it is missing or not a property-list array.
    static std::optional<kit::Array> readList(const Path& path);

    static Path root();            // Documents/TecentMicroBlogSdk
    static Path headCacheFolder();  // Documents/TecentMicroBlogSdk/Head/cache
};
