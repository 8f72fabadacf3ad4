#include "core/TVCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/CacheFileName.h"
#include "core/StringArrayPlist.h"
#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"
#include "ui/Image.h"

namespace fs = std::filesystem;

namespace {

constexpr double kJPEGQuality = 0.8;

// A lost cache file is only a miss: replaced in one step, never waited for.
bool writeCacheFile(const fs::path& path, const kit::Data& bytes) {
    return kit::files::writeAtomically(path, bytes, false, kit::files::Durability::Unsynced);
}

std::string_view extensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot + 1);
}

std::optional<kit::Data> encoded(const kit::Image& image, std::string_view extension) {
    if (extension == "png" || extension == "PNG") return image.pngData(kit::Image::PNGEncoding::Fast);
    if (extension == "jpg" || extension == "JPG" || extension == "jpeg" || extension == "JPEG")
        return image.jpegData(kJPEGQuality);
    return std::nullopt;
}

// What tells one version of the list file from another: atomic writes make a new file each time.
struct Signature {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    bool operator==(const Signature& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

enum class FileState { Present, Missing, Unknown };

std::optional<Signature> signatureOf(const fs::path& path, FileState& state) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        state = errno == ENOENT ? FileState::Missing : FileState::Unknown;
        return std::nullopt;
    }
    state = FileState::Present;
    return Signature{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// The names of the list file last used, read again only when the file is another one or changed.
class NameList {
public:
    static NameList& shared() {
        static NameList list;
        return list;
    }

    // The list of `path`: empty when the file is missing or was damaged (and is now set aside);
    // none when it cannot be read and stays where it is.
    std::vector<std::string>* load(const fs::path& path) {
        FileState state;
        const auto signature = signatureOf(path, state);
        if (path == path_ && signature && signature == signature_) return &names_;
        path_.clear();
        names_.clear();
        signature_.reset();
        if (state == FileState::Unknown) return nullptr;
        if (state == FileState::Present) {
            const auto bytes = kit::files::read(path);
            auto names = bytes ? parseStringArrayPlist(*bytes) : std::nullopt;
            if (names) {
                names_ = std::move(*names);
                signature_ = signature;
            } else if (kit::files::setAside(path).empty()) {
                return nullptr;
            }
        }
        path_ = path;
        return &names_;
    }

    // Writes the list loaded last; when that fails, the next load reads the file again.
    void save() {
        if (!writeCacheFile(path_, stringArrayPlist(names_))) {
            path_.clear();
            return;
        }
        FileState state;
        signature_ = signatureOf(path_, state);
    }

private:
    fs::path path_;
    std::vector<std::string> names_;
    std::optional<Signature> signature_;
};

}  // namespace

fs::path TVCache::filesFolder() { return kit::Sandbox::current().caches() / "TVCache" / "files"; }

fs::path TVCache::listFile() { return kit::Sandbox::current().caches() / "TVCache" / "cache.plist"; }

void TVCache::TVcacheDirCheck() {
    kit::files::makeFolders(filesFolder());
    if (kit::files::kindOf(listFile()) == kit::files::Kind::Missing)
        writeCacheFile(listFile(), stringArrayPlist({}));
}

void TVCache::TVcacheImageStore(const std::shared_ptr<const kit::Image>& image, const std::string& url) {
    const auto name = cacheFileNameForURL(url);
    if (!image || !name) return;

    auto& list = NameList::shared();
    std::optional<std::string> oldest;
    if (auto* names = list.load(listFile())) {
        names->push_back(*name);
        if (names->size() > kMaxFiles) {
            std::string front = std::move(names->front());
            names->erase(names->begin());
            // A name listed again later (the one just stored, say) keeps its file.
            if (std::find(names->begin(), names->end(), front) == names->end()) oldest = std::move(front);
        }
        list.save();
    }

    if (const auto bytes = encoded(*image, extensionOf(*name)); bytes && !bytes->empty())
        writeCacheFile(filesFolder() / *name, *bytes);

    if (oldest && isSafeCacheFileName(*oldest)) kit::files::remove(filesFolder() / *oldest);
}

std::optional<fs::path> TVCache::filePathForURL(std::string_view url) {
    const auto name = cacheFileNameForURL(url);
    if (!name) return std::nullopt;
    return filesFolder() / *name;
}

std::shared_ptr<const kit::Image> TVCache::cachedImageForURL(std::string_view url) {
    const auto path = filePathForURL(url);
    const auto bytes = path ? kit::files::read(*path) : std::nullopt;
    return bytes ? kit::Image::imageWithData(*bytes) : nullptr;
}
