#pragma once
// The service's pictures, served at "/img/<name>". Names are made of letters, digits, '_', '-'
// and '.', never start with '.', and are looked up in the store only, never as files. A generated
// picture (one colour at a size) is drawn as PNG the first time it is asked for and kept.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/Value.h"

namespace service {

class Store;

inline constexpr std::string_view kPicturePath = "/img/";

bool isPictureName(std::string_view name);
void addGeneratedPicture(Store& store, std::string_view name, int width, int height, std::uint32_t rgba);
// A picture sent by a user: a PNG of at most `maxSide` pixels a side and `maxBytes` bytes that
// decodes, or nothing (a picture that does not qualify is never stored).
struct UploadedPicture {
    kit::Data png;
    int width = 0;
    int height = 0;
};
std::optional<UploadedPicture> checkedUpload(const kit::Data& bytes, int maxSide, std::size_t maxBytes);
void addStoredPicture(Store& store, std::string_view name, const UploadedPicture& picture);
// The PNG bytes of a picture; nothing for a bad or unknown name.
std::optional<kit::Data> pictureData(Store& store, std::string_view name);

}  // namespace service
