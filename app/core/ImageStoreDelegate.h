#pragma once
// What an ImageStore tells its delegate when a download ends (see ImageStore.h).
#include <optional>
#include <string>

#include "foundation/Value.h"

class ImageStore;

class ImageStoreDelegate {
public:
    virtual ~ImageStoreDelegate() = default;
    virtual void imageStoreDidGetNewImage(ImageStore&, const std::string& /*url*/) {}
    virtual void imageStoreDidFailDownload(ImageStore&, const std::optional<kit::Error>& /*error*/,
                                           int /*statusCode*/) {}
};
