#pragma once
// A reply Tencent Weibo refuses, by the one rule of kit::tencentAccepts (say "ret" 4, "errcode" 13
// for a repeated broadcast, "ret" 0 with "errcode" 5, or "errorcode" 36 for an expired token).
#include <optional>

#include "TCWeiBoSDK/TCWBError.h"

// The refusal as a reply error (code 100) carrying the reply; nothing for an accepted reply.
std::optional<TCWBError> tcwbRefusalOf(const kit::Value& reply);
