#pragma once
// The encoding of every parameter value sent to Tencent Weibo: letters, digits, "-", "_", "." and
// "~" stay; every other byte of the UTF-8 text becomes "%" and two upper-case hex digits.
#include <string>
#include <string_view>

#include "foundation/URL.h"

inline std::string URLEncodedString(std::string_view text) { return kit::percentEscape(text); }
