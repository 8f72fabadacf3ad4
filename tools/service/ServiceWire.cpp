/*
 * Reads the multipart bodies the application sends and turns them into a WireRequest. PartReader
 * is a state machine fed chunk by chunk. Opening matches the opening delimiter, Headers collects a
 * part's headers up to the blank line, and Value copies bytes into the newest part until the
 * closing delimiter, after which it is back to Opening. Broken and OutOfRoom stop all reading.
 * Between chunks, pending_ holds a partial delimiter or headers, while room_ and mayHold_ account
 * for the capacity reserved by all values. readRequest then sorts the parts into files, common
 * fields and the "gdata" parameters, which decipherGData decrypts before they are parsed as JSON.
 */
#include "ServiceWire.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>

#include "foundation/Json.h"
#include "foundation/UTF8.h"

namespace service {
namespace {

constexpr std::string_view kOpening = "\r\n--UlvexPost\r\n";
constexpr std::string_view kClosing = "\r\n--UlvexPost--\r\n";
constexpr std::string_view kDisposition = "Content-Disposition: form-data;";  // a part's first header
constexpr std::string_view kHeadersEnd = "\r\n\r\n";
// Far more than the disposition and type the application writes for a part.
constexpr std::size_t kLongestPartHeaders = 1024;

// Whether `bytes` may be the start of `start`, or `start` of them: they agree as far as both go.
bool agree(std::string_view bytes, std::string_view start) {
    // An empty side always agrees, so a delimiter received in pieces passes until one byte differs
    // from it.
    const std::size_t common = std::min(bytes.size(), start.size());
    return bytes.substr(0, common) == start.substr(0, common);
}

// The quoted value of `field="..."` in a disposition line.
std::string quoted(std::string_view line, std::string_view field) {
    // Takes the first occurrence of the key, and yields an empty string when the key is absent or
    // its closing quote is missing.
    const std::string key = std::string(field) + "=\"";
    auto start = line.find(key);
    if (start == std::string_view::npos) return {};
    start += key.size();
    auto end = line.find('"', start);
    return end == std::string_view::npos ? std::string() : std::string(line.substr(start, end - start));
}

std::optional<kit::Data> base64Decode(std::string_view text) {
    // Only padded base64 is taken: every 4 characters give at most 3 bytes, so 8 characters get a
    // 6-byte buffer.
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return kit::Data();
    kit::Data out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t padding = 0;
    // EVP_DecodeBlock counts the bytes behind '=' padding as zeros, so up to two trailing '=' are
    // taken off: "QQ==" decodes to 3 bytes and keeps 1.
    for (auto it = text.rbegin(); it != text.rend() && *it == '=' && padding < 2; ++it) ++padding;
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

// The name of the first member whose text is not UTF-8 (the member's own name when that is it).
std::optional<std::string> memberNotUTF8(std::string_view json) {
    std::string lastName;
    std::size_t i = 0;
    while ((i = json.find('"', i)) != std::string_view::npos) {
        std::size_t end = i + 1;
        while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
        const std::string_view text = json.substr(i + 1, std::min(end, json.size()) - i - 1);
        const std::size_t after = json.find_first_not_of(" \t\r\n", end + 1);
        // A string is a member name when the next non-blank character is a colon, so a bad value
        // is reported under the name read just before it.
        const bool isName = after != std::string_view::npos && json[after] == ':';
        if (!kit::utf8::isValid(text)) return isName ? std::string(text) : lastName;
        if (isName) lastName = std::string(text);
        i = end + 1;
    }
    return std::nullopt;
}

}  // namespace

// Everything after the first CRLF that starts with "Content-Type: " becomes the content type,
// further header lines included. The part added here is parts_.back(), which Value, roomFor and
// endValue write to.
void PartReader::startPart(std::string_view headers) {
    const auto dispositionEnd = headers.find("\r\n");
    const std::string_view disposition = headers.substr(0, dispositionEnd);
    Part& part = parts_.emplace_back();
    part.name = quoted(disposition, "name");
    part.filename = quoted(disposition, "filename");
    if (dispositionEnd != std::string_view::npos) {
        std::string_view type = headers.substr(dispositionEnd + 2);
        if (type.substr(0, 14) == "Content-Type: ") part.contentType = std::string(type.substr(14));
    }
    state_ = State::Value;
}

bool PartReader::roomFor(std::size_t needed, std::size_t left) {
    kit::Data& value = parts_.back().value;
    if (needed <= value.capacity()) return true;
    // The value ends before the delimiter that closes its part.
    const std::size_t most = value.size() + left - std::min(left, kClosing.size());
    // Example: with capacity 10 and needed 12, plenty left gives 20, needed 30 gives 30, and if
    // the value can reach only 15, room is 15.
    const std::size_t room = std::max(needed, std::min(2 * value.capacity(), most));
    // Swaps this value's old capacity for the new one in the running sum of all values.
    const std::size_t total = room_ - value.capacity() + room;
    // When refused, nothing is reserved or appended, and feed stops at its next state check.
    if (mayHold_ && !mayHold_(total)) {
        state_ = State::OutOfRoom;
        return false;
    }
    value.reserve(room);
    room_ = total;
    return true;
}

void PartReader::endValue() {
    kit::Data& value = parts_.back().value;
    // shrink_to_fit is only a request, so the capacity is read again afterwards instead of being
    // assumed equal to the size.
    room_ -= value.capacity();
    value.shrink_to_fit();
    room_ += value.capacity();
    state_ = State::Opening;
}

void PartReader::feed(std::string_view bytes) {
    // Counted before the loop so roomFor's left covers this chunk plus all announced after it; the
    // min keeps it at zero when more arrives than was announced.
    unread_ -= std::min(unread_, bytes.size());
    while (!bytes.empty()) {
        switch (state_) {
        case State::Broken:
        case State::OutOfRoom: return;
        case State::Opening: {
            const std::size_t taken = std::min(kOpening.size() - pending_.size(), bytes.size());
            pending_.append(bytes.substr(0, taken));
            bytes.remove_prefix(taken);
            // The count is checked as each opening begins, so a body holding kMostParts parts
            // cannot start another.
            if (parts_.size() == kMostParts || !agree(pending_, kOpening)) {
                state_ = State::Broken;
            } else if (pending_.size() == kOpening.size()) {
                pending_.clear();
                state_ = State::Headers;
            }
            break;
        }
        case State::Headers: {
            // No more is held than the longest headers and their end.
            const std::size_t most = kLongestPartHeaders + kHeadersEnd.size();
            const std::size_t before = pending_.size();
            pending_.append(bytes.substr(0, most - before));
            // The search restarts three bytes before the old end so a terminator split between
            // chunks is found: with 10 bytes held it starts at 7.
            const std::size_t from = before < kHeadersEnd.size() ? 0 : before - kHeadersEnd.size() + 1;
            const auto end = pending_.find(kHeadersEnd, from);
            if (!agree(pending_, kDisposition) || (end == std::string::npos && pending_.size() == most)) {
                state_ = State::Broken;
                return;
            }
            if (end == std::string::npos) return;
            // Drops what the chunk contributed through the terminator: with 10 bytes held before
            // and a terminator at 20, that is 14 bytes.
            bytes.remove_prefix(end + kHeadersEnd.size() - before);
            // Cuts off the terminator and any value bytes that were copied along with it.
            pending_.resize(end);
            startPart(pending_);
            pending_.clear();
            break;
        }
        case State::Value: {
            // Only the value's own bytes go into it: the closing delimiter is looked for first
            // where the value's last bytes meet these, then in these.
            kit::Data& value = parts_.back().value;
            // The value's last bytes are joined with the chunk's first ones so a closing delimiter
            // split across chunks is found; a match at or past carried lies wholly in the chunk,
            // and npos fails the test too.
            const std::size_t carried = std::min(value.size(), kClosing.size() - 1);
            std::string seam(reinterpret_cast<const char*>(value.data()) + value.size() - carried, carried);
            seam.append(bytes.substr(0, kClosing.size() - 1));
            if (const auto at = seam.find(kClosing); at < carried) {
                // If the value ends with the delimiter's first 5 bytes, at is carried minus 5: the
                // value loses those 5 and the chunk loses the delimiter's remaining bytes.
                value.resize(value.size() - carried + at);
                bytes.remove_prefix(at + kClosing.size() - carried);
                endValue();
                break;
            }
            const auto end = bytes.find(kClosing);
            const std::string_view own = bytes.substr(0, end);
            // Growth is asked for before any byte is inserted; on refusal, the chunk is left
            // unread.
            if (!roomFor(value.size() + own.size(), bytes.size() + unread_)) return;
            value.insert(value.end(), own.begin(), own.end());
            if (end == std::string_view::npos) return;
            bytes.remove_prefix(end + kClosing.size());
            endValue();
            break;
        }
        }
    }
}

std::optional<std::vector<Part>> PartReader::finish() && {
    // Only a body that stopped right after a closing delimiter is whole; an empty body gives an
    // empty list.
    if (state_ != State::Opening || !pending_.empty()) return std::nullopt;
    return std::move(parts_);
}

std::optional<std::vector<Part>> parseMultipart(std::string_view body) {
    PartReader reader(body.size());
    reader.feed(body);
    return std::move(reader).finish();
}

std::optional<std::string> decipherGData(std::string_view base64, std::string_view key) {
    auto cipher = base64Decode(base64);
    // AES works on 16-byte blocks, so an empty input or any other length cannot be ciphertext.
    if (!cipher || cipher->empty() || cipher->size() % 16 != 0) return std::nullopt;
    std::array<unsigned char, 32> keyBytes{};
    // The first 32 bytes of key are used; a shorter key is filled out with zero bytes.
    for (std::size_t i = 0; i < keyBytes.size() && i < key.size(); ++i) keyBytes[i] = static_cast<unsigned char>(key[i]);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, keyBytes.data(), nullptr) != 1)
        return std::nullopt;
    // One spare block of output room; DecryptFinal_ex checks and strips the PKCS7 padding and
    // fails when it is not valid.
    std::string plain(cipher->size() + 16, '\0');
    int length = 0;
    int tail = 0;
    if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, cipher->data(),
                          static_cast<int>(cipher->size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + length, &tail) != 1)
        return std::nullopt;
    plain.resize(static_cast<std::size_t>(length + tail));
    return plain;
}

std::optional<WireRequest> readRequest(std::string_view body, std::string_view key, std::string* whyNot) {
    auto parts = parseMultipart(body);
    if (!parts) return std::nullopt;
    return readRequest(std::move(*parts), key, whyNot);
}

std::optional<WireRequest> readRequest(std::vector<Part> parts, std::string_view key, std::string* whyNot) {
    WireRequest request;
    bool sawGData = false;
    for (auto& part : parts) {
        // A filename marks a file part whatever its name, so a file named "gdata" is kept as a
        // file.
        if (!part.filename.empty()) {
            request.files.push_back(std::move(part));
        } else if (part.name == "gdata") {
            auto text = decipherGData(kit::stringFromData(part.value), key);
            if (!text) return std::nullopt;
            const kit::Value params = kit::json::parse(*text, kit::json::kRequestText);
            if (!params.isDict()) {
                // When every text is valid UTF-8, the JSON failed for another reason, and whyNot
                // is left as it was.
                if (auto name = memberNotUTF8(*text); name && whyNot)
                    *whyNot = "The request could not be read: the text of \"" + *name + "\" is not UTF-8.";
                return std::nullopt;
            }
            request.params = *params.asDict();
            sawGData = true;
        } else {
            request.common.set(part.name, kit::stringFromData(part.value));
        }
    }
    // A request without a gdata part is refused even when every other part is present.
    if (!sawGData) return std::nullopt;
    return request;
}

}  // namespace service
