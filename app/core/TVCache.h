#pragma once
// The disk cache of downloaded pictures, under Library/Caches/TVCache in the sandbox: "files" holds
// one file per picture, named by cacheFileNameForURL (addresses ending in the same name share a
// file), and "cache.plist" lists the names in the order they were stored, a name stored twice
// listed twice. First in, first out: a store that brings the list past 500 names drops the oldest
// name and deletes its file unless the list still names that file further on: a listed name
// always has its file. Pictures are written as PNG for the extensions png and
// PNG, as JPEG of quality 0.8 for jpg, JPG, jpeg and JPEG; other extensions are listed but not
// written. A picture decoded reduced is written as the bytes it was downloaded as, when given,
// so that the file keeps the whole picture. The list is written atomically and kept in memory
// between stores, read again only when the file changed; a damaged list is set aside and replaced
// by a new one, never truncated, and when it cannot be set aside it stays as it is while the
// picture is still written. Failures are
// not reported. Every use may make a new instance; the state is on disk. Main thread only.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Value.h"
#include "ui/PixelBox.h"

namespace kit {
class Image;
}

class TVCache final {
public:
    static constexpr std::size_t kMaxFiles = 500;
    static constexpr std::size_t kRecentPictureBytes = std::size_t{8} << 20;

    // Makes the files folder and an empty list when they are missing; run once at launch.
    void TVcacheDirCheck();
    // `downloaded`: the bytes the picture was decoded from, if it was downloaded.
    void TVcacheImageStore(const std::shared_ptr<const kit::Image>& image, const std::string& url,
                           const kit::Data* downloaded = nullptr);

    static std::filesystem::path filesFolder();
    static std::filesystem::path listFile();

    // Where readers look, without going through the list: the file of an address (none when its
    // name is refused) and the picture in it, decoded for showing within `box` (ui/Image.h
    // imageForShowing; none when missing, not a picture or past the picture bounds of
    // ui/PictureBounds.h). While anything holds the picture last read from a file, or written to
    // it as PNG or as the bytes it was decoded from, and the file is unchanged, that same picture
    // is handed out again instead of decoding the file once more, when it has the pixels for `box`.
    // The cache itself holds the pictures last read or written, up to kRecentPictureBytes of pixels,
    // until letGoOfRecentPictures (memory given back).
    static std::optional<std::filesystem::path> filePathForURL(std::string_view url);
    static std::shared_ptr<const kit::Image> cachedImageForURL(std::string_view url,
                                                               kit::PixelBox box = kit::kScreenPixels);
    static void letGoOfRecentPictures();
};
