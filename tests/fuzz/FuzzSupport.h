#pragma once
// What every fuzz target shares. A target is a LLVMFuzzerTestOneInput that hands its bytes to one
// reader as the application does and checks what must always hold with FUZZ_CHECK, which names
// the broken property and aborts, so that libFuzzer and the corpus replay both stop on it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/Value.h"

namespace fuzz {

[[noreturn]] void fail(const char* property, const char* file, int line);

#define FUZZ_CHECK(property) ((property) ? void(0) : ::fuzz::fail(#property, __FILE__, __LINE__))

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline kit::Data bytes(const std::uint8_t* data, std::size_t size) { return kit::Data(data, data + size); }

// The bytes as the body of a keyed archive of the current version, with its magic, version and
// checksum, so that a target reaches the archive's value reader and not only its checksum test.
kit::Data sealedArchive(const std::uint8_t* body, std::size_t size);

// Values equal, a NaN taken as equal to a NaN where both hold one.
bool equalTakingNaNs(const kit::Value& a, const kit::Value& b);

// Once per process: a fresh sandbox root (removed at exit; in memory where it can be), the clock frozen, the default device.
void useSandbox();

}  // namespace fuzz
