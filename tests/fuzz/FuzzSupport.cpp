/*
 * Implements the helpers every target shares: the failure report behind FUZZ_CHECK, the sealing of
 * an archive body, a value comparison that takes NaNs as equal, and the once-per-process sandbox.
 * useSandbox keeps its root in a function-local static, so any later call returns at once, and
 * registers removeSandbox to delete that root at exit.
 */
#include "FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include <zlib.h>

#include "foundation/Date.h"
#include "foundation/Device.h"
#include "foundation/Keychain.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"

namespace fuzz {
namespace {

std::filesystem::path& sandboxRoot() {
    static std::filesystem::path root;
    return root;
}

void removeSandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(sandboxRoot(), ignored);
}

}  // namespace

void fail(const char* property, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::abort();
}

// The body sits after four magic bytes and version 1, and a CRC-32 of header and body follows,
// least significant byte first: a checksum of 0x11223344 is appended as 44 33 22 11.
kit::Data sealedArchive(const std::uint8_t* body, std::size_t size) {
    kit::Data sealed{'T', 'V', 'K', 'A', 1};
    sealed.insert(sealed.end(), body, body + size);
    const auto crc = static_cast<std::uint32_t>(crc32(0, sealed.data(), static_cast<uInt>(sealed.size())));
    for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return sealed;
}

// Two reals match when they are equal or both NaN. Any other pair needs the same type and count,
// then matches element by element for arrays, or key by key for dictionaries, where b must hold
// each key of a.
bool equalTakingNaNs(const kit::Value& a, const kit::Value& b) {
    if (a.isReal() && b.isReal()) return a == b || (std::isnan(a.doubleValue()) && std::isnan(b.doubleValue()));
    if (a.type() != b.type() || a.count() != b.count()) return false;
    if (const auto* array = a.asArray()) {
        for (std::size_t i = 0; i < array->size(); ++i)
            if (!equalTakingNaNs((*array)[i], b[i])) return false;
        return true;
    }
    if (const auto* dict = a.asDict()) {
        for (const auto& [key, member] : *dict)
            if (!b.asDict()->contains(key) || !equalTakingNaNs(member, b[key])) return false;
        return true;
    }
    return a == b;
}

void useSandbox() {
    if (!sandboxRoot().empty()) return;
    // In memory when the machine has a memory file system: every store write is synced, and a
    // million of them on a disk would take the fuzzer's time.
    std::string memory = "/dev/shm/tavelin-fuzz-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so the string must be writable; without /dev/shm, or
    // when mkdtemp fails, the sandbox's temporary root is used instead.
    if (std::filesystem::is_directory("/dev/shm") && ::mkdtemp(memory.data())) {
        sandboxRoot() = memory;
        kit::Sandbox::setRoot(sandboxRoot());
    } else {
        sandboxRoot() = kit::Sandbox::useTemporaryRoot();
    }
    std::atexit(removeSandbox);
    // The stores, clock and device are reset only after the root is chosen.
    kit::UserDefaults::resetStandard();
    kit::Keychain::resetShared();
    kit::Clock::freeze(1'700'000'000.0);
    kit::Device::current().reset();
}

}  // namespace fuzz
