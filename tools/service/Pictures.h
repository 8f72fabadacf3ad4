#pragma once
// The service's pictures, served at "/img/<name>". Names are made of letters, digits, '_', '-'
// and '.', never start with '.', and are looked up in the store only, never as files. A generated
// picture (one colour at a size) is drawn as PNG the first time it is asked for and kept.
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/Value.h"

namespace service {

class Store;

inline constexpr std::string_view kPicturePath = "/img/";

bool isPictureName(std::string_view name);
void addGeneratedPicture(Store& store, std::string_view name, int width, int height, std::uint32_t rgba);
// The PNG bytes of a picture; nothing for a bad or unknown name.
std::optional<kit::Data> pictureData(Store& store, std::string_view name);

}  // namespace service
