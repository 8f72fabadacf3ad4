#pragma once
// Texts in GB 18030, converted with ICU: to UTF-8 and back. A byte sequence that is not GB 18030
// (or a text that is not UTF-8) gives nothing, never a text with replacement characters.
#include <optional>
#include <string>
#include <string_view>

namespace kit::encoding {

std::optional<std::string> utf8FromGB18030(std::string_view bytes);
std::optional<std::string> gb18030FromUTF8(std::string_view text);

}  // namespace kit::encoding
