#pragma once
// ASCII case folding whatever the locale: A-Z become a-z, every other byte (UTF-8 included) stays.
// Schemes, hosts, header names, file extensions and language codes compare so.
#include <string>
#include <string_view>

namespace kit {

std::string asciiLowercase(std::string_view text);

}  // namespace kit
