/*
 * Saves pictures as PNG files under the sandbox's media folder, one subfolder per album, and keeps
 * the photo authorization status in a function-local static. saveImage calls refusal first, which
 * may turn a not-determined status into authorized. It then reserves a fresh file name in
 * namesInUse and hands encoding and the atomic write to runInBackground, whose second callback
 * releases the name and reports. A refusal is also reported later, through a post to the main run
 * loop, so its completion never runs inside saveImage. savedFiles lists an album's regular files,
 * sorted by path.
 */
#include "ui/PhotoLibrary.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "foundation/FileIO.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "ui/Image.h"

namespace kit {

namespace {

PhotoAuthorizationStatus& status() {
    static PhotoAuthorizationStatus s = PhotoAuthorizationStatus::NotDetermined;
    return s;
}

// Refuses empty names, "." and "..", and names holding a slash or NUL, so media()/name stays one
// folder directly under the media folder; "a/b" or ".." gives false.
bool isPlainFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Files of saves still being written: their names are taken. Main thread only.
std::set<std::filesystem::path>& namesInUse() {
    static std::set<std::filesystem::path> names;
    return names;
}

// IMG_0001.PNG, IMG_0002.PNG... the first number not taken in the folder nor by a save in progress.
std::filesystem::path freshName(const std::filesystem::path& folder) {
    // Counts up from 1 with no upper bound: with IMG_0001.PNG on disk and IMG_0002.PNG reserved,
    // the result is IMG_0003.PNG. Past 9999, %04d simply widens, as in IMG_10000.PNG.
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.PNG", n);
        std::error_code ec;
        if (!std::filesystem::exists(folder / name, ec) && !namesInUse().contains(folder / name)) return folder / name;
    }
}

Error writeFailed() { return Error{kPhotoLibraryErrorDomain, kPhotoLibraryWriteFailedError, "Write failed"}; }

// Why the album cannot take a picture now, if it cannot.
std::optional<Error> refusal(const std::string& albumName) {
    // The first save while not determined grants access, so only Restricted or Denied, set through
    // setAuthorizationStatus, refuse.
    if (status() == PhotoAuthorizationStatus::NotDetermined) status() = PhotoAuthorizationStatus::Authorized;
    if (status() != PhotoAuthorizationStatus::Authorized)
        return Error{kPhotoLibraryErrorDomain, kPhotoLibraryAccessDeniedError, "User denied access"};
    if (!isPlainFolderName(albumName))
        return Error{kPhotoLibraryErrorDomain, kPhotoLibraryWriteFailedError, "Invalid album name"};
    return std::nullopt;
}

}  // namespace

PhotoAuthorizationStatus PhotoLibrary::authorizationStatus() { return status(); }

void PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus s) { status() = s; }

void PhotoLibrary::saveImage(const Image& image, const std::string& albumName, Completion completion) {
    if (auto error = refusal(albumName)) {
        if (completion) RunLoop::main().post([completion = std::move(completion), error] { completion(error); });
        return;
    }
    // Encoding is most of the work: it runs on a worker, the main thread goes on.
    const auto file = freshName(Sandbox::current().media() / albumName);
    // Reserved before the worker starts, because the file does not exist yet; a second save made
    // before this one finishes must therefore find the name taken here.
    namesInUse().insert(file);
    runInBackground(
        [picture = std::make_shared<const Image>(image), file] {
            // An empty encoding counts as a failed write.
            const Data png = picture->pngData();
            return !png.empty() && files::writeAtomically(file, png);
        },
        [completion = std::move(completion), file](bool written) {
            namesInUse().erase(file);
            if (completion) completion(written ? std::nullopt : std::optional(writeFailed()));
        });
}

void PhotoLibrary::writeImageToSavedPhotosAlbum(const Image& image, Completion completion) {
    saveImage(image, kCameraRollAlbum, std::move(completion));
}

std::vector<std::filesystem::path> PhotoLibrary::savedFiles(const std::string& albumName) {
    std::vector<std::filesystem::path> found;
    // An unusable album name gives an empty list, and so does a missing folder: the iterator's
    // error goes into ec and the loop runs zero times.
    if (!isPlainFolderName(albumName)) return found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Sandbox::current().media() / albumName, ec))
        if (entry.is_regular_file(ec)) found.push_back(entry.path());
    // Sorting by path puts IMG_0001.PNG before IMG_0002.PNG, so the order follows the save numbers
    // up to 9999.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace kit
