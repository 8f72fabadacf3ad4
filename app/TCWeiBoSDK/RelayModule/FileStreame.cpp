/*
 * Works out, creates and removes paths under the account root. Every path that is made, written or
 * removed is first checked by `insideRoot`. Account and head names pass `isSafeCacheFileName`
 * before they are joined. List files are created empty under a per-path mutex from `fileLock`.
 * Head pictures are encoded to a temporary file in the head cache folder and then renamed into
 * place. `readList` parses a list file back into an array.
 */
#include "TCWeiBoSDK/RelayModule/FileStreame.h"

#include <map>
#include <system_error>

#include "core/CacheFileName.h"
#include "core/PropertyList.h"
#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"
#include "ui/Image.h"

namespace {

// Whether `path` lies inside the account root (the root itself excluded).
bool insideRoot(const std::filesystem::path& path) {
    // The check is lexical only and does not look at the file system. For example, root/a gives
    // "a" (inside), the root gives "." (outside), and root/../x gives "../x" (outside).
    const std::filesystem::path root = FileStreame::root().lexically_normal();
    const std::filesystem::path normal = path.lexically_normal();
    const auto relative = normal.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// The account folder is created first, then the list file is made inside it if missing.
std::optional<std::filesystem::path> listPath(std::string_view name, const char* file) {
    const auto folder = FileStreame::getUserDirectory(name);
    if (!folder) return std::nullopt;
    return FileStreame::createFile(*folder / file);
}

}  // namespace

FileStreame::Path FileStreame::root() { return kit::Sandbox::current().documents() / "TecentMicroBlogSdk"; }

FileStreame::Path FileStreame::headCacheFolder() { return root() / "Head" / "cache"; }

std::optional<FileStreame::Path> FileStreame::getUserDirectory(std::string_view name) {
    // A rejected name yields nothing, so no folder is made for it.
    if (!isSafeCacheFileName(name)) return std::nullopt;
    return createDirectory(root() / std::string(name));
}

std::optional<FileStreame::Path> FileStreame::getMutualFriendPath(std::string_view name) {
    return listPath(name, "mutualFriend.plist");
}

std::optional<FileStreame::Path> FileStreame::getIntimateFriendPath(std::string_view name) {
    return listPath(name, "intimateFriend.plist");
}

std::optional<FileStreame::Path> FileStreame::getTopicPath(std::string_view name) { return listPath(name, "topic.plist"); }

std::mutex& FileStreame::fileLock(const Path& path) {
    // Never destroyed: a merge still running while the process ends finds its lock.
    static auto* const registryLock = new std::mutex;
    // The registry is guarded by its own mutex. Each file's mutex sits behind a unique_ptr, so the
    // reference returned stays valid as the map grows.
    static auto* const locks = new std::map<std::string, std::unique_ptr<std::mutex>>;
    std::lock_guard guard(*registryLock);
    // The key is the normalized path, so "a/./b" and "a/b" share one lock.
    auto& lock = (*locks)[path.lexically_normal().string()];
    if (!lock) lock = std::make_unique<std::mutex>();
    return *lock;
}

std::optional<FileStreame::Path> FileStreame::createFile(const Path& path) {
    if (path.empty() || !insideRoot(path)) return std::nullopt;
    std::lock_guard guard(fileLock(path));
    // Anything already at the path, file or not, is returned untouched.
    if (kit::files::kindOf(path) != kit::files::Kind::Missing) return path;
    // A missing file is created holding an empty property-list array.
    if (!kit::files::writeAtomically(path, *propertyList(kit::Value(kit::Array())))) return std::nullopt;
    return path;
}

std::optional<FileStreame::Path> FileStreame::createDirectory(const Path& path) {
    if (path.empty() || !insideRoot(path)) return std::nullopt;
    // An existing entry of any kind counts as done.
    if (kit::files::kindOf(path) != kit::files::Kind::Missing) return path;
    if (!kit::files::makeFolders(path)) return std::nullopt;
    return path;
}

bool FileStreame::deleteDirectory(const Path& path) {
    if (path.empty() || !insideRoot(path)) return false;
    std::error_code error;
    // symlink_status counts a dangling link as present, and remove_all then removes the link
    // itself, not its target.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return false;
    std::filesystem::remove_all(path, error);
    return !error;
}

std::optional<FileStreame::Path> FileStreame::getHeadDirectory(std::string_view name) {
    const auto folder = getUserDirectory(name);
    if (!folder) return std::nullopt;
    return createDirectory(*folder / "head");
}

std::string FileStreame::getHeadName(std::string_view url) {
    const auto slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::optional<FileStreame::Path> FileStreame::getHeadPath(std::string_view name, std::string_view url) {
    if (name.empty() || url.empty()) return std::nullopt;
    const std::string head = getHeadName(url);
    // The name is checked before any folder is made, so a bad address creates nothing.
    if (!isSafeCacheFileName(head)) return std::nullopt;
    const auto folder = getHeadDirectory(name);
    if (!folder) return std::nullopt;
    return *folder / head;
}

bool FileStreame::saveHeadToFile(const std::shared_ptr<const kit::Image>& image, const Path& path) {
    if (!image || path.empty() || !insideRoot(path)) return false;
    std::error_code error;
    // Whatever is at the destination is removed first; errors here are ignored.
    std::filesystem::remove_all(path, error);
    const Path cache = headCacheFolder();
    const Path temporary = cache / "temp.jpg";
    if (!kit::files::makeFolders(cache)) return false;
    // A temporary left over from an earlier write is removed before reuse.
    kit::files::remove(temporary);
    // JPEG is encoded at quality 0.0.
    const kit::Data bytes = path.extension() == ".png" ? image->pngData() : image->jpegData(0.0);
    if (bytes.empty()) return false;
    // On a failed write the temporary is removed, so no partial file remains.
    if (!kit::files::writeAtomically(temporary, bytes)) {
        kit::files::remove(temporary);
        return false;
    }
    // The rename moves the finished file into place. The result reports only this step.
    std::filesystem::rename(temporary, path, error);
    return !error;
}

std::optional<kit::Array> FileStreame::readList(const Path& path) {
    const auto bytes = kit::files::read(path);
    if (!bytes) return std::nullopt;
    // A file that is not a property list, or whose root is not an array, yields nothing.
    auto root = parsePropertyList(*bytes);
    if (!root || !root->isArray()) return std::nullopt;
    return std::move(*root->asArray());
}
