#include "core/TVCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CacheFileName.h"
#include "core/StringArrayPlist.h"
#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"
#include "ui/Image.h"
#include "ui/PictureBounds.h"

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

bool isPNG(std::string_view extension) { return extension == "png" || extension == "PNG"; }

// Whether decoding the picture's PNG file gives the same picture: its pixels at scale 1, nothing more.
bool survivesPNG(const kit::Image& image) {
    return image.scale() == 1 && image.name().empty() && image.leftCapWidth() == 0 && image.topCapHeight() == 0;
}

bool isJPEG(std::string_view extension) {
    return extension == "jpg" || extension == "JPG" || extension == "jpeg" || extension == "JPEG";
}

// Whether it holds every pixel of the picture it was decoded from: no reduced picture covers the
// largest box.
bool isWhole(const kit::Image& image) {
    return image.showsWithin({std::numeric_limits<int>::max(), std::numeric_limits<int>::max()});
}

std::optional<kit::Data> encoded(const kit::Image& image, std::string_view extension) {
    if (isPNG(extension)) return image.pngData(kit::Image::PNGEncoding::Fast);
    if (isJPEG(extension)) return image.jpegData(kJPEGQuality);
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

// The pictures of cache files that something still holds, by path, with each file's signature
// when it was read or written: an unchanged file gives its picture again without decoding it. The
// pictures read or written last stay held, up to TVCache::kRecentPictureBytes of pixels, so that
// one let go a moment ago (a screen closed and opened again) is not decoded again either.
class LivePictures {
public:
    static LivePictures& shared() {
        static LivePictures pictures;
        return pictures;
    }

    std::shared_ptr<const kit::Image> find(const fs::path& path) {
        const auto found = pictures_.find(path.native());
        if (found == pictures_.end()) return nullptr;
        FileState state;
        const auto file = signatureOf(path, state);
        auto image = file && *file == found->second.file ? found->second.image.lock() : nullptr;
        if (image) hold(path.native(), image);
        else letGo(path.native());  // changed on disk
        return image;
    }

    void note(const fs::path& path, const std::shared_ptr<const kit::Image>& image) {
        FileState state;
        const auto file = signatureOf(path, state);
        if (!file) {
            pictures_.erase(path.native());
            letGo(path.native());
            return;
        }
        // Pictures let go are forgotten whenever the table has doubled since the last sweep.
        if (pictures_.size() >= sweepAt_) {
            std::erase_if(pictures_, [](const auto& entry) { return entry.second.image.expired(); });
            sweepAt_ = std::max(kFirstSweep, 2 * pictures_.size());
        }
        pictures_[path.native()] = {*file, image};
        hold(path.native(), image);
    }

    void letGoOfRecent() {
        recent_.clear();
        recentByPath_.clear();
        recentBytes_ = 0;
    }

private:
    static constexpr std::size_t kFirstSweep = 64;
    struct Live {
        Signature file;
        std::weak_ptr<const kit::Image> image;
    };
    using Recent = std::list<std::pair<std::string, std::shared_ptr<const kit::Image>>>;  // the latest first

    // Holds `image` as the latest of the recent pictures, in place of the path's earlier one; the
    // earliest go while they hold more than TVCache::kRecentPictureBytes.
    void hold(const std::string& path, const std::shared_ptr<const kit::Image>& image) {
        letGo(path);
        const std::size_t bytes = image->rgba().size();
        if (bytes > TVCache::kRecentPictureBytes) return;
        recent_.emplace_front(path, image);
        recentByPath_[path] = recent_.begin();
        recentBytes_ += bytes;
        while (recentBytes_ > TVCache::kRecentPictureBytes) letGo(std::string(recent_.back().first));
    }

    void letGo(const std::string& path) {
        const auto found = recentByPath_.find(path);
        if (found == recentByPath_.end()) return;
        recentBytes_ -= found->second->second->rgba().size();
        recent_.erase(found->second);
        recentByPath_.erase(found);
    }

    std::unordered_map<std::string, Live> pictures_;
    std::size_t sweepAt_ = kFirstSweep;
    Recent recent_;
    std::unordered_map<std::string, Recent::iterator> recentByPath_;
    std::size_t recentBytes_ = 0;
};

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

void TVCache::TVcacheImageStore(const std::shared_ptr<const kit::Image>& image, const std::string& url,
                                const kit::Data* downloaded) {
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

    const std::string_view extension = extensionOf(*name);
    const fs::path file = filesFolder() / *name;
    if (downloaded && !downloaded->empty() && !isWhole(*image)) {
        // Re-encoding a reduced picture would lose the pixels that larger views need; the picture
        // itself is what reading the file for its box gives.
        if ((isPNG(extension) || isJPEG(extension)) && writeCacheFile(file, *downloaded))
            LivePictures::shared().note(file, image);
    } else if (const auto bytes = encoded(*image, extension);
               bytes && !bytes->empty() && writeCacheFile(file, *bytes)) {
        // A JPEG file's pixels differ from the picture's: only reading it gives its picture.
        if (isPNG(extension) && survivesPNG(*image)) LivePictures::shared().note(file, image);
    }

    if (oldest && isSafeCacheFileName(*oldest)) kit::files::remove(filesFolder() / *oldest);
}

std::optional<fs::path> TVCache::filePathForURL(std::string_view url) {
    const auto name = cacheFileNameForURL(url);
    if (!name) return std::nullopt;
    return filesFolder() / *name;
}

std::shared_ptr<const kit::Image> TVCache::cachedImageForURL(std::string_view url, kit::PixelBox box) {
    const auto path = filePathForURL(url);
    if (!path) return nullptr;
    auto& live = LivePictures::shared();
    if (auto image = live.find(*path); image && image->showsWithin(box)) return image;
    auto image = kit::imageForShowingFromFile(*path, box);
    if (image) live.note(*path, image);
    return image;
}

void TVCache::letGoOfRecentPictures() { LivePictures::shared().letGoOfRecent(); }
