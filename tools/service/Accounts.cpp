/*
 * Keeps accounts, sessions and social network links in the store, and checks passwords. A password
 * is kept as text holding a PBKDF2-SHA256 digest with its own salt and round count, so each stored
 * digest is checked at the rounds it was made with, while new digests use the current setting.
 * Here, session tokens reach the sessions and session_logins tables only as their SHA-256 in
 * hexadecimal, and every lookup hashes the token first. A session lasts kSessionLifetime seconds
 * from its creation, and expired rows are removed when a new session opens. Changing the password
 * or the mail address also ends the user's other sessions.
 */
#include "Accounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <mutex>
#include <vector>

#include "RandomText.h"
#include "Store.h"

namespace service {
namespace {

// This holds the rounds for digests made from now on; it is atomic so that it can be set and read
// from different threads without a lock.
std::atomic<int> roundsOfNewDigests{kPasswordRounds};
std::mutex derivationHookMutex;
// An observer told the round count of each derivation; it is guarded by derivationHookMutex
// because setDerivationHook can replace it at any time.
std::function<void(int)> derivationHook;

// The hexadecimal SHA-256 of the text, the form in which session tokens are stored and looked up.
std::string sha256(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw StoreError("cannot digest");
    return hexText(digest.data(), size);
}

std::array<unsigned char, 32> derive(std::string_view password, const unsigned char* salt, std::size_t saltSize,
                                     int iterations) {
    // The hook is copied under the lock and called outside it, so a slow hook, or one that calls
    // setDerivationHook, never holds the mutex during a derivation.
    std::function<void(int)> hook;
    {
        std::lock_guard lock(derivationHookMutex);
        hook = derivationHook;
    }
    if (hook) hook(iterations);
    std::array<unsigned char, 32> digest{};
    // The output is always 32 bytes, the size readDigest requires of a stored digest.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(saltSize),
                          iterations, EVP_sha256(), static_cast<int>(digest.size()), digest.data()) != 1)
        throw StoreError("cannot derive a password digest");
    return digest;
}

// Two hexadecimal digits make each byte, for example "0aFF" gives {0x0a, 0xff}; an odd length or
// any other character gives nothing.
std::optional<std::vector<unsigned char>> unhex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The parse must end exactly two characters on, so a pair whose second character is not a
        // hexadecimal digit is refused.
        const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
        if (error != std::errc() || end != text.data() + 2 * i + 2) return std::nullopt;
    }
    return bytes;
}

// The salt, rounds and digest of a stored digest; nothing for a digest in another form.
struct StoredDigest {
    int iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> digest;
};

std::optional<StoredDigest> readDigest(std::string_view stored) {
    constexpr std::string_view kScheme = "pbkdf2-sha256$";
    if (!stored.starts_with(kScheme)) return std::nullopt;
    stored.remove_prefix(kScheme.size());
    // When there is no first '$', the second search also starts at npos and finds nothing, so a
    // single check rejects either missing separator.
    const auto first = stored.find('$');
    const auto second = stored.find('$', first == std::string_view::npos ? first : first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    int iterations = 0;
    // The rounds are the text before the first '$', and they must be a whole number of at least 1
    // with nothing after it.
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + first, iterations);
    if (error != std::errc() || end != stored.data() + first || iterations < 1) return std::nullopt;
    auto salt = unhex(stored.substr(first + 1, second - first - 1));
    auto expected = unhex(stored.substr(second + 1));
    // The digest must be 32 bytes to match what derive produces, while the salt may have any
    // length.
    if (!salt || !expected || expected->size() != 32) return std::nullopt;
    return StoredDigest{iterations, std::move(*salt), std::move(*expected)};
}

Account accountOf(const kit::Dict& row) {
    return Account{row["id"].integerValue(), row["name"].stringValue(), row["status"].stringValue()};
}

// Ends every session of the user but the one of `keptToken`.
void endOtherSessions(Store& store, std::int64_t userID, std::string_view keptToken) {
    const long long user = userID;
    // Sessions are keyed by token hash, so the kept token is hashed before the comparison. The
    // session_logins rows go first, while the sessions rows that select them still exist.
    const std::string kept = sha256(keptToken);
    store.execute(
        "DELETE FROM session_logins WHERE token_hash IN "
        "(SELECT token_hash FROM sessions WHERE user_id = ? AND token_hash != ?)",
        {user, kept});
    store.execute("DELETE FROM sessions WHERE user_id = ? AND token_hash != ?", {user, kept});
}

}  // namespace

double systemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool passwordMatches(std::string_view storedDigest, std::string_view password) {
    const auto stored = readDigest(storedDigest);
    // Any stored value not in the pbkdf2 form never matches, but it still costs one derivation.
    if (!stored) {
        // As long as a real check: a fresh salt at the rounds of new digests.
        const auto salt = randomBytes<16>();
        derive(password, salt.data(), salt.size(), passwordRounds());
        return false;
    }
    const auto digest = derive(password, stored->salt.data(), stored->salt.size(), stored->iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ; the 32 bytes compared are the
    // size readDigest guaranteed.
    return CRYPTO_memcmp(digest.data(), stored->digest.data(), digest.size()) == 0;
}

// "pbkdf2-sha256$<iterations>$<salt>$<digest>", salt and digest in hexadecimal.
std::string passwordDigest(std::string_view password) {
    // A fresh salt for each digest means the same password gives different stored text each time.
    // The rounds are read once, so the text records the count actually used.
    const auto salt = randomBytes<16>();
    const int rounds = passwordRounds();
    const auto digest = derive(password, salt.data(), salt.size(), rounds);
    return "pbkdf2-sha256$" + std::to_string(rounds) + "$" + hexText(salt.data(), salt.size()) + "$" +
           hexText(digest.data(), digest.size());
}

// The count is clamped to at least 1, the least that readDigest accepts; for example, 0 or -5
// become 1.
void setPasswordRounds(int rounds) { roundsOfNewDigests = std::max(rounds, 1); }

int passwordRounds() { return roundsOfNewDigests; }

void setDerivationHook(std::function<void(int rounds)> hook) {
    std::lock_guard lock(derivationHookMutex);
    derivationHook = std::move(hook);
}

// An empty mail is stored as NULL. The password column takes, in this order: a ready digest, an
// empty text when there is no password, or a digest made now.
std::int64_t addAccount(Store& store, const NewAccount& account) {
    return store.execute(
        "INSERT INTO users (mail, password, name, image, status, created) VALUES (?, ?, ?, ?, ?, ?)",
        {account.mail.empty() ? kit::Value() : kit::Value(account.mail), !account.storedDigest.empty() ? account.storedDigest
         : account.password.empty()     ? std::string()
                                        : passwordDigest(account.password),
         account.name, account.image, account.status,
         account.created});
}

std::string openSession(Store& store, std::int64_t userID, std::string_view accountType, double now) {
    // Every session created kSessionLifetime seconds or more before now is removed. Its login row
    // goes first, while the session row that matches it still exists.
    const kit::Array ended{now - kSessionLifetime};
    store.execute(
        "DELETE FROM session_logins WHERE token_hash IN (SELECT token_hash FROM sessions WHERE created <= ?)", ended);
    store.execute("DELETE FROM sessions WHERE created <= ?", ended);
    // Only the hash of the token is stored, so the returned token is the one copy that can sign
    // in.
    std::string token = randomHex(32);
    store.execute("INSERT INTO sessions (token_hash, user_id, created) VALUES (?, ?, ?)",
                  {sha256(token), static_cast<long long>(userID), now});
    // Only logins of a type other than "tavelin" get a session_logins row, and loginAccountType
    // reads a missing row back as "tavelin".
    if (accountType != "tavelin")
        store.execute("INSERT INTO session_logins (token_hash, account_type) VALUES (?, ?)",
                      {sha256(token), std::string(accountType)});
    return token;
}

std::string loginAccountType(Store& store, std::string_view token) {
    const kit::Dict row =
        store.queryRow("SELECT account_type FROM session_logins WHERE token_hash = ?", {sha256(token)});
    // A missing row reads as "tavelin", the one type for which openSession writes no row.
    return row.empty() ? "tavelin" : row["account_type"].stringValue();
}

void closeSession(Store& store, std::string_view token) {
    store.execute("DELETE FROM session_logins WHERE token_hash = ?", {sha256(token)});
    store.execute("DELETE FROM sessions WHERE token_hash = ?", {sha256(token)});
}

std::string passwordDigestOf(Store& store, std::int64_t userID) {
    return store.queryRow("SELECT password FROM users WHERE id = ?", {static_cast<long long>(userID)})["password"]
        .stringValue();
}

void setPasswordDigest(Store& store, std::int64_t userID, std::string_view digest, std::string_view keptToken) {
    // The new digest and the ending of the user's other sessions run in one store.transaction
    // call, and the session of keptToken stays.
    store.transaction([&] {
        store.execute("UPDATE users SET password = ? WHERE id = ?", {std::string(digest), static_cast<long long>(userID)});
        endOtherSessions(store, userID, keptToken);
    });
}

void setMailAddress(Store& store, std::int64_t userID, std::string_view mail, std::string_view keptToken) {
    store.transaction([&] {
        store.execute("UPDATE users SET mail = ? WHERE id = ?", {std::string(mail), static_cast<long long>(userID)});
        endOtherSessions(store, userID, keptToken);
    });
}

std::optional<Account> accountForToken(Store& store, std::string_view token, double now) {
    if (token.empty()) return std::nullopt;
    // An empty token is refused before any hashing. Otherwise a token matches only if its session
    // was created less than kSessionLifetime seconds before now.
    const kit::Dict row = store.queryRow(
        "SELECT users.id, users.name, users.status FROM sessions JOIN users ON users.id = sessions.user_id "
        "WHERE sessions.token_hash = ? AND sessions.created > ?",
        {sha256(token), now - kSessionLifetime});
    if (row.empty()) return std::nullopt;
    return accountOf(row);
}

std::optional<MailAccount> mailAccount(Store& store, std::string_view mail) {
    // Mail is matched ignoring case. When several rows match, an exact-case match sorts first and
    // the lowest id breaks ties; for example, with "A@x" as id 3 and "a@x" as id 5, asking for
    // "a@x" gives id 5.
    const kit::Dict row = store.queryRow(
        "SELECT id, name, status, password FROM users WHERE mail = ?1 COLLATE NOCASE ORDER BY mail = ?1 DESC, id LIMIT 1",
        {std::string(mail)});
    if (row.empty()) return std::nullopt;
    return MailAccount{accountOf(row), row["password"].stringValue()};
}

// Case is ignored as in mailAccount, and the row of exceptUser is skipped, so that a user's own
// address does not count as taken.
bool hasMailAddress(Store& store, std::string_view mail, std::int64_t exceptUser) {
    return !store
                .queryRow("SELECT id FROM users WHERE mail = ? COLLATE NOCASE AND id != ? LIMIT 1",
                          {std::string(mail), static_cast<long long>(exceptUser)})
                .empty();
}

std::optional<std::string> mailAddressOf(Store& store, std::int64_t userID) {
    const kit::Value mail =
        store.queryRow("SELECT mail FROM users WHERE id = ?", {static_cast<long long>(userID)})["mail"];
    // A NULL mail, which addAccount writes for an empty one, gives nothing rather than an empty
    // text.
    if (mail.isNull()) return std::nullopt;
    return mail.stringValue();
}

void setMailAccount(Store& store, std::int64_t userID, std::string_view mail, std::string_view digest) {
    store.execute("UPDATE users SET mail = ?, password = ? WHERE id = ?",
                  {std::string(mail), std::string(digest), static_cast<long long>(userID)});
}

void linkSocialAccount(Store& store, std::string_view network, std::string_view snsID, std::int64_t userID) {
    // A user keeps at most one link per network: the user's old link is removed first, then INSERT
    // OR REPLACE replaces any row that the table's constraints find in conflict.
    store.execute("DELETE FROM social_accounts WHERE network = ? AND user_id = ?",
                  {std::string(network), static_cast<long long>(userID)});
    store.execute("INSERT OR REPLACE INTO social_accounts (network, sns_id, user_id) VALUES (?, ?, ?)",
                  {std::string(network), std::string(snsID), static_cast<long long>(userID)});
}

std::optional<Account> accountForSocial(Store& store, std::string_view network, std::string_view snsID) {
    const kit::Dict row = store.queryRow(
        "SELECT users.id, users.name, users.status FROM social_accounts JOIN users ON users.id = social_accounts.user_id "
        "WHERE social_accounts.network = ? AND social_accounts.sns_id = ?",
        {std::string(network), std::string(snsID)});
    if (row.empty()) return std::nullopt;
    return accountOf(row);
}

}  // namespace service
