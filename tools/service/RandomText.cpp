/*
 * Fills buffers from OpenSSL's RAND_bytes, throwing StoreError when it fails, and writes bytes as
 * hexadecimal text; randomHex chains the two.
 */
#include "RandomText.h"

#include <openssl/rand.h>

#include <climits>
#include <vector>

#include "Store.h"

namespace service {

void fillRandom(unsigned char* bytes, std::size_t size) {
    // RAND_bytes takes an int count and reports success only as 1, so a size past INT_MAX fails
    // before the call.
    if (size > INT_MAX || RAND_bytes(bytes, static_cast<int>(size)) != 1) throw StoreError("no random bytes");
}

std::string hexText(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High nibble first, so 0xA7 becomes "a7".
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xF]);
    }
    return text;
}

std::string randomHex(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    fillRandom(bytes.data(), size);
    return hexText(bytes.data(), size);
}

}  // namespace service
