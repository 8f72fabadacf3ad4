#include "core/UVUtility.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"

std::string UVUtility::base64encode(const std::uint8_t* bytes, std::size_t length) {
    if (length == 0) return {};
    std::string text(4 * ((length + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(length));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string UVUtility::base64encode(const kit::Data& data) { return base64encode(data.data(), data.size()); }

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// A context set up for `key`, kept per thread for the next message: fetching the cipher and
// expanding the key are most of a short message's cost. Null when it cannot be set up.
EVP_CIPHER_CTX* contextFor(const std::array<unsigned char, 32>& key) {
    static EVP_CIPHER* const fetched = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    thread_local CipherContext ctx(nullptr, EVP_CIPHER_CTX_free);
    thread_local std::array<unsigned char, 32> ctxKey{};
    if (ctx && key == ctxKey && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, nullptr, nullptr) == 1)
        return ctx.get();
    ctx.reset(EVP_CIPHER_CTX_new());
    const EVP_CIPHER* cipher = fetched ? fetched : EVP_aes_256_ecb();
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, key.data(), nullptr) != 1) {
        ctx.reset();
        return nullptr;
    }
    ctxKey = key;
    return ctx.get();
}

}  // namespace

std::optional<std::string> UVUtility::cryptPackage(std::string_view plain, std::string_view secret) {
    std::array<unsigned char, 32> key{};
    for (std::size_t i = 0; i < key.size() && i < secret.size(); ++i) key[i] = static_cast<unsigned char>(secret[i]);
    EVP_CIPHER_CTX* ctx = contextFor(key);
    if (!ctx) return std::nullopt;

    kit::Data out(plain.size() + 16);
    int length = 0;
    int tail = 0;
    if (EVP_EncryptUpdate(ctx, out.data(), &length, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx, out.data() + length, &tail) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length + tail));
    return base64encode(out);
}

std::string UVUtility::md5(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    for (unsigned int i = 0; i < size; ++i) {
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 0xF];
    }
    return result;
}

std::filesystem::path UVUtility::getCacheFileFullPath(std::string_view cacheName) {
    return kit::Sandbox::current().caches() / ("ulvex_cache" + ("cache_" + md5(cacheName)));
}

bool UVUtility::saveCache(std::string_view cacheName, const kit::Data& data) {
    return kit::files::writeAtomically(getCacheFileFullPath(cacheName), data);
}

std::optional<kit::Data> UVUtility::loadCache(std::string_view cacheName) {
    return kit::files::read(getCacheFileFullPath(cacheName));
}

kit::Dict UVUtility::URLQueryForDictionary(std::string_view query) {
    kit::Dict result;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view value = piece.substr(eq + 1);
        value = value.substr(0, value.find('='));
        result.set(std::string(piece.substr(0, eq)), std::string(value));
    }
    return result;
}
