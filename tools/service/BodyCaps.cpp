#include "BodyCaps.h"

#include <utility>

namespace service {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;
// A gdata list of `count` texts of at most `bytes` bytes: quoted, comma-separated, then ciphered
// and written in base64 (4 bytes for 3).
constexpr std::size_t listBytes(std::size_t count, std::size_t bytes) { return count * (bytes + 3) / 3 * 4; }

// Each beside kTextBodyBytes for its texts.
constexpr std::pair<std::string_view, std::size_t> kCaps[] = {
    {"/icon/create", 2 * kMiB},            // one PNG "image", as the icon route takes it
    {"/st/create", 2 * kMiB},              // one PNG "image", as the stamp route takes it
    {"/wp/create", 4 * kMiB},              // one PNG "image", as the wallpaper route takes it
    {"/homeimage/create", 3 * 4 * kMiB},   // up to three JPEG captures at their cap each
    {"/user/modify", 1 * kMiB},            // the profile's PNG "image"
    {"/account/friends", listBytes(5000, 64)},   // a network's friends: at most 5,000 ids
    {"/user/follows", listBytes(1000, 20)},      // at most 1,000 user ids in decimal text
    {"/ad/search", listBytes(10'000, 64)},       // at most 10,000 store ids not to show
};

}  // namespace

std::size_t bodyCap(std::string_view path) {
    for (const auto& [known, cap] : kCaps)
        if (known == path) return kTextBodyBytes + cap;
    return kTextBodyBytes;
}

}  // namespace service
