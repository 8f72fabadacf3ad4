#include "Accounts.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <chrono>

#include "Store.h"

namespace service {
namespace {

constexpr int kPasswordIterations = 100'000;

std::string hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xF]);
    }
    return text;
}

template <std::size_t N>
std::array<unsigned char, N> randomBytes() {
    std::array<unsigned char, N> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(N)) != 1) throw StoreError("no random bytes");
    return bytes;
}

std::string sha256(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw StoreError("cannot digest");
    return hex(digest.data(), size);
}

// "pbkdf2-sha256$<iterations>$<salt>$<digest>", salt and digest in hexadecimal.
std::string passwordDigest(std::string_view password) {
    const auto salt = randomBytes<16>();
    std::array<unsigned char, 32> digest{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), kPasswordIterations, EVP_sha256(),
                          static_cast<int>(digest.size()), digest.data()) != 1)
        throw StoreError("cannot derive a password digest");
    return "pbkdf2-sha256$" + std::to_string(kPasswordIterations) + "$" + hex(salt.data(), salt.size()) + "$" +
           hex(digest.data(), digest.size());
}

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t addAccount(Store& store, const NewAccount& account) {
    return store.execute(
        "INSERT INTO users (mail, password, name, image, status, created) VALUES (?, ?, ?, ?, ?, ?)",
        {account.mail, passwordDigest(account.password), account.name, account.image, account.status,
         account.created});
}

std::string openSession(Store& store, std::int64_t userID) {
    const auto bytes = randomBytes<32>();
    std::string token = hex(bytes.data(), bytes.size());
    store.execute("INSERT INTO sessions (token_hash, user_id, created) VALUES (?, ?, ?)",
                  {sha256(token), static_cast<long long>(userID), secondsNow()});
    return token;
}

std::optional<Account> accountForToken(Store& store, std::string_view token) {
    if (token.empty()) return std::nullopt;
    const kit::Dict row = store.queryRow(
        "SELECT users.id, users.name, users.status FROM sessions JOIN users ON users.id = sessions.user_id "
        "WHERE sessions.token_hash = ?",
        {sha256(token)});
    if (row.empty()) return std::nullopt;
    return Account{row["id"].integerValue(), row["name"].stringValue(), row["status"].stringValue()};
}

}  // namespace service
