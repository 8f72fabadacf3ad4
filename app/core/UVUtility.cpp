/*
 * Wraps OpenSSL for base64, the AES request cipher and MD5, and builds the reply-cache file paths
 * in the sandbox's caches folder. cryptPackage keeps one cipher context per thread and reuses it
 * while the key stays the same. saveCache and loadCache both go through getCacheFileFullPath, so
 * one cache name always maps to the same file.
 */
#include "core/UVUtility.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "foundation/FileIO.h"
#include "foundation/FormReply.h"
#include "foundation/Sandbox.h"

std::string UVUtility::base64encode(const std::uint8_t* bytes, std::size_t length) {
    if (length == 0) return {};
    // EVP_EncodeBlock writes four characters per three bytes plus a closing NUL, hence the extra
    // byte; the string is then cut to the count it returns. For example, 5 bytes need 9, leaving 8
    // characters.
    std::string text(4 * ((length + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(length));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string UVUtility::base64encode(const kit::Data& data) { return base64encode(data.data(), data.size()); }

namespace {

constexpr std::size_t kBlockSize = 16;

// A context set up for one key without padding, kept per thread: fetching the cipher and expanding
// the key are most of a short message's cost, and whole blocks in ECB leave no state behind, so
// the next message needs no new set-up.
class CipherContext {
public:
    EVP_CIPHER_CTX* forKey(const std::array<unsigned char, 32>& key) {
        // The context is reused only while it exists and the key matches; a failed set-up leaves
        // it empty, so the next call tries again.
        if (ctx_ && key == key_) return ctx_.get();
        // Fetched once per process; when the fetch fails, the built-in cipher is used instead.
        static EVP_CIPHER* const fetched = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
        ctx_.reset(EVP_CIPHER_CTX_new());
        if (!ctx_ || EVP_EncryptInit_ex(ctx_.get(), fetched ? fetched : EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(ctx_.get(), 0) != 1) {
            ctx_.reset();
            return nullptr;
        }
        key_ = key;
        return ctx_.get();
    }
    void forget() { ctx_.reset(); }

private:
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx_{nullptr, EVP_CIPHER_CTX_free};
    std::array<unsigned char, 32> key_{};
};

}  // namespace

std::optional<std::string> UVUtility::cryptPackage(std::string_view plain, std::string_view secret) {
    std::array<unsigned char, 32> key{};
    // Secret bytes past 32 are ignored; a shorter secret leaves the rest of the key zero.
    for (std::size_t i = 0; i < key.size() && i < secret.size(); ++i) key[i] = static_cast<unsigned char>(secret[i]);
    thread_local CipherContext cipher;
    EVP_CIPHER_CTX* ctx = cipher.forKey(key);
    // The bound keeps the padded length within int, which EVP_EncryptUpdate takes.
    if (!ctx || plain.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max()) - kBlockSize) return std::nullopt;

    // PKCS#7 padding, added here so that the message is whole blocks; encrypted in place.
    const std::size_t padding = kBlockSize - plain.size() % kBlockSize;
    // Every added byte holds the pad count: 20 bytes get 12 bytes of 12, and 16 bytes get a whole
    // extra block of 16.
    kit::Data blocks(plain.size() + padding, static_cast<std::uint8_t>(padding));
    std::copy(plain.begin(), plain.end(), blocks.begin());
    const int size = static_cast<int>(blocks.size());
    int length = 0;
    if (EVP_EncryptUpdate(ctx, blocks.data(), &length, blocks.data(), size) != 1 || length != size) {
        // After a failed update the context's state is unknown, so it is dropped and rebuilt on
        // the next call.
        cipher.forget();
        return std::nullopt;
    }
    return base64encode(blocks);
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
    // Both prefixes and the digest join into a single file name directly in the caches folder.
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
    // An unreadable query gives an empty dictionary rather than a failure.
    for (auto& [key, value] : kit::readFormReply(query, kit::FormDecoding::Verbatim).value_or(kit::FormReply()))
        result.set(key, std::move(value));
    return result;
}
