#pragma once
// What holds for every reply the Twitter readers take, whichever reader.
#include <string_view>

#include "social/TwitterJSONReader.h"

namespace fuzz {

void checkTwitterReply(std::string_view body, twitter_json::Reader reader);

}  // namespace fuzz
