#pragma once
// Stateless helpers shared by the request layer and the screens: base64, the request cipher,
// MD5, the reply-cache files and link-query splitting.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Value.h"

class UVUtility {
public:
    static std::string base64encode(const std::uint8_t* bytes, std::size_t length);
    static std::string base64encode(const kit::Data& data);

    // AES-256-ECB/PKCS7 of the text's bytes under the key text (zero-padded to 32 bytes), as base64.
    static std::optional<std::string> cryptPackage(std::string_view plain, std::string_view secret);

    // 32 uppercase hexadecimal digits.
    static std::string md5(std::string_view text);

    // Reply caches: one file per cache name in the caches folder, named from the name's MD5.
    static std::filesystem::path getCacheFileFullPath(std::string_view cacheName);
    static bool saveCache(std::string_view cacheName, const kit::Data& data);  // false when not written
    static std::optional<kit::Data> loadCache(std::string_view cacheName);

    // "a=1&b=2" → {a: "1", b: "2"}, read by kit::readFormReply as it stands (no percent-decoding,
    // pieces without "=" skipped, a value ending at a second "="); a link naming a key twice reads
    // as no pairs at all.
    static kit::Dict URLQueryForDictionary(std::string_view query);
};
