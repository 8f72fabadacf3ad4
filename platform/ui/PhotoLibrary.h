#pragma once
// The photo library: its authorization status (settable; not determined at first) and the two ways
// the screens save a picture: into a named album (the album saver) and into the camera roll. A save
// writes a real PNG file with a fresh name under Sandbox::current().media()/<album>/ ("Camera Roll"
// for the camera roll), encoded on a worker (runInBackground) while the main thread goes on, and
// then calls the completion on a later turn of the main loop, with an error or none. Denied or restricted access, an album name that is not a plain folder name, or a
// failed write give an error and leave no file. A save while not determined stands for the person
// granting access: the status becomes authorized. Main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"  // also declares kit::Image

namespace kit {

enum class PhotoAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

inline constexpr const char* kPhotoLibraryErrorDomain = "ALAssetsLibraryErrorDomain";
inline constexpr long kPhotoLibraryWriteFailedError = -3304;
inline constexpr long kPhotoLibraryAccessDeniedError = -3311;
inline constexpr const char* kCameraRollAlbum = "Camera Roll";

class PhotoLibrary {
public:
    using Completion = std::function<void(const std::optional<Error>& error)>;

    static PhotoAuthorizationStatus authorizationStatus();
    static void setAuthorizationStatus(PhotoAuthorizationStatus status);

    static void saveImage(const Image& image, const std::string& albumName, Completion completion);
    static void writeImageToSavedPhotosAlbum(const Image& image, Completion completion);

    // The files saved in an album, by name.
    static std::vector<std::filesystem::path> savedFiles(const std::string& albumName);
};

}  // namespace kit
