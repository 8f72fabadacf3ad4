#pragma once
// What an ImageDownloader tells its delegate when its download ends (see ImageDownloader.h).
#include <optional>

#include "foundation/Value.h"

class ImageDownloader;

class ImageDownloaderDelegate {
public:
    virtual ~ImageDownloaderDelegate() = default;
    virtual void imageDownloaderDidSucceed(ImageDownloader&) {}
    virtual void imageDownloaderDidFail(ImageDownloader&, const std::optional<kit::Error>& /*error*/,
                                        int /*statusCode*/) {}
};
