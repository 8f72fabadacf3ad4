#pragma once
// The one rule for a reply Tencent Weibo refuses: anything but a JSON object whose "ret" and
// "errcode" are both the integer 0 (say "ret" 4, "errcode" 13 for a repeated broadcast, or
// "ret" 0 with "errcode" 5).
#include <optional>

#include "TCWeiBoSDK/TCWBError.h"

// The refusal as a reply error (code 100) carrying the reply; nothing for an accepted reply.
std::optional<TCWBError> tcwbRefusalOf(const kit::Value& reply);
