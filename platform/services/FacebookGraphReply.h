#pragma once
// A Graph reply as the client reads it: a JSON object answered in 2xx and without an "error"
// member is the result; anything else (not JSON, nested too deep, not an object, a status outside
// 2xx or an error member) is an error of the Facebook domain or the JSON reader's.
#include <string>
#include <string_view>
#include <variant>

#include "foundation/URLConnection.h"
#include "foundation/Value.h"

namespace kit {

std::variant<Dict, Error> readGraphReply(const URLResponse& response, std::string_view body);
// An error of the Facebook domain (code 10000) with this description.
Error facebookError(std::string message);

}  // namespace kit
