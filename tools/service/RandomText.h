#pragma once
// Random bytes from OpenSSL's generator, and bytes as hexadecimal text. A generator that has no
// bytes to give throws StoreError: the request fails rather than go on with guessable ones.
#include <array>
#include <cstddef>
#include <string>

namespace service {

void fillRandom(unsigned char* bytes, std::size_t size);

template <std::size_t N>
std::array<unsigned char, N> randomBytes() {
    std::array<unsigned char, N> bytes{};
    fillRandom(bytes.data(), N);
    return bytes;
}

// Two lower-case hexadecimal digits a byte.
std::string hexText(const unsigned char* bytes, std::size_t size);

// `size` random bytes as hexadecimal text.
std::string randomHex(std::size_t size);

}  // namespace service
