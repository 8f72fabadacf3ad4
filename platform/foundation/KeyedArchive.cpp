/*
 * Encodes a Value tree into a self-checking byte layout and decodes it back. archive runs a Writer
 * that starts with the magic and version bytes, appends each value as a tag byte and its payload,
 * and seals everything with a CRC-32; a value that cannot be archived abandons the whole output.
 * unarchive checks length, magic, version and checksum before a Reader walks the body, and keeps
 * the result only if the value uses exactly all body bytes. Both sides cap nesting at kMaxDepth,
 * and the Reader checks every length and count against the bytes remaining before it allocates.
 */
#include "foundation/KeyedArchive.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>

// Layout: "TVKA", a version byte, one encoded value, then the CRC-32 of everything before it
// (little-endian). A value is a tag byte and its payload: integers zigzag LEB128, reals and dates
// their 8 IEEE-754 bytes, texts, data and keys a LEB128 length and the bytes, arrays and
// dictionaries a LEB128 count and their members (dictionary keys in strictly increasing order).
namespace kit::KeyedArchive {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'T', 'V', 'K', 'A'};
constexpr std::uint8_t kVersion = 1;
// The magic plus the version byte: 5 bytes before the body.
constexpr std::size_t kHeaderSize = kMagic.size() + 1;
constexpr std::size_t kCrcSize = 4;
constexpr int kMaxDepth = 512;  // containers nested in one another

// Each enumerator's value is its byte on disk, so reordering them changes the format.
enum class Tag : std::uint8_t { Null, False, True, Integer, Real, String, Data, Date, Array, Dict };

// CRC-32 (IEEE), eight bytes a step: table k advances a byte through k more zero bytes.
constexpr auto kCrcTables = [] {
    // t[0][i] is the register after byte i passes through eight bit steps with the reflected
    // polynomial; each later table applies one more zero byte to the previous table's entry.
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k)
        for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
    return t;
}();

std::uint32_t littleEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size) {
    const auto& t = kCrcTables;
    std::uint32_t c = 0xFFFFFFFFu;
    // Eight bytes a step: the register is folded into the first four, and the byte with seven
    // bytes still after it is looked up in t[7], the last one in t[0].
    for (; size >= 8; bytes += 8, size -= 8) {
        const std::uint32_t lo = c ^ littleEndian32(bytes);
        const std::uint32_t hi = littleEndian32(bytes + 4);
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    }
    // Bytes left over after the last full group of eight are taken one at a time.
    for (; size > 0; ++bytes, --size) c = t[0][(c ^ *bytes) & 0xFFu] ^ (c >> 8);
    // The register starts and ends inverted, as CRC-32 (IEEE) requires.
    return c ^ 0xFFFFFFFFu;
}

class Writer {
public:
    Writer() : out_(kMagic.begin(), kMagic.end()) { out_.push_back(kVersion); }

    // False when the value holds something that cannot be archived.
    bool value(const Value& v, int depth) {
        switch (v.type()) {
        case Value::Type::Null: tag(Tag::Null); return true;
        case Value::Type::Bool: tag(v.boolValue() ? Tag::True : Tag::False); return true;
        case Value::Type::Integer: {
            const auto n = static_cast<std::uint64_t>(v.integerValue());
            tag(Tag::Integer);
            // Zigzag maps 1 to 2, -1 to 1 and -2 to 3, so small magnitudes of either sign take one
            // varint byte.
            varint((n << 1) ^ (0 - (n >> 63)));
            return true;
        }
        case Value::Type::Real:
            tag(Tag::Real);
            // bit_cast keeps the exact bits, so -0.0 and NaN payloads read back unchanged.
            fixed64(std::bit_cast<std::uint64_t>(v.doubleValue()));
            return true;
        case Value::Type::Date:
            tag(Tag::Date);
            fixed64(std::bit_cast<std::uint64_t>(v.asDate()->timeIntervalSince1970()));
            return true;
        case Value::Type::String: tag(Tag::String); bytes(*v.asString()); return true;
        case Value::Type::Data: tag(Tag::Data); bytes(*v.asData()); return true;
        case Value::Type::Array:
            // Refuses nesting at the same depth the Reader refuses, counting from 0 at the top
            // level.
            if (depth >= kMaxDepth) return false;
            tag(Tag::Array);
            varint(v.asArray()->size());
            for (const Value& member : *v.asArray())
                if (!value(member, depth + 1)) return false;
            return true;
        case Value::Type::Dict:
            if (depth >= kMaxDepth) return false;
            tag(Tag::Dict);
            varint(v.asDict()->size());
            for (const auto& [key, member] : *v.asDict()) {
                bytes(key);
                if (!value(member, depth + 1)) return false;
            }
            return true;
        case Value::Type::Image:
        case Value::Type::Error: return false;
        }
        return false;
    }

    // The bytes written, sealed with their checksum.
    Data finish() {
        const std::uint32_t crc = crc32(out_.data(), out_.size());
        // The checksum covers header and body and is appended low byte first.
        for (std::size_t i = 0; i < kCrcSize; ++i) out_.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        return std::move(out_);
    }

private:
    void tag(Tag t) { out_.push_back(static_cast<std::uint8_t>(t)); }

    void varint(std::uint64_t n) {
        // 300 is written as 0xAC 0x02: the low seven bits with the continuation bit set, then the
        // remaining 2.
        for (; n >= 0x80; n >>= 7) out_.push_back(static_cast<std::uint8_t>(n | 0x80));
        out_.push_back(static_cast<std::uint8_t>(n));
    }

    void fixed64(std::uint64_t n) {
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    }

    template <class Bytes>
    void bytes(const Bytes& b) {
        varint(b.size());
        out_.insert(out_.end(), b.begin(), b.end());
    }

    Data out_;
};

// Reads one value from [at, end); every length and count is checked against what remains
// before anything is allocated from it.
class Reader {
public:
    Reader(const std::uint8_t* begin, const std::uint8_t* end) : at_(begin), end_(end) {}

    bool done() const { return at_ == end_; }

    std::optional<Value> value(int depth) {
        std::uint8_t t = 0;
        if (!byte(t)) return std::nullopt;
        std::uint64_t n = 0;
        // A tag byte beyond Dict matches no case and falls through to nullopt.
        switch (static_cast<Tag>(t)) {
        case Tag::Null: return Value();
        case Tag::False: return Value(false);
        case Tag::True: return Value(true);
        case Tag::Integer:
            if (!varint(n)) return std::nullopt;
            // Undoes the zigzag: 3 gives 1 ^ all ones, which is -2.
            return Value(static_cast<long long>((n >> 1) ^ (0 - (n & 1))));
        case Tag::Real:
            if (!fixed64(n)) return std::nullopt;
            return Value(std::bit_cast<double>(n));
        case Tag::Date:
            if (!fixed64(n)) return std::nullopt;
            return Value(Date(std::bit_cast<double>(n)));
        case Tag::String: {
            std::string s;
            if (!bytes(s)) return std::nullopt;
            return Value(std::move(s));
        }
        case Tag::Data: {
            Data d;
            if (!bytes(d)) return std::nullopt;
            return Value(std::move(d));
        }
        // Depth is checked before the count is read, so a long chain of array tags fails without
        // recursing further.
        case Tag::Array: return depth < kMaxDepth ? array(depth) : std::nullopt;
        case Tag::Dict: return depth < kMaxDepth ? dict(depth) : std::nullopt;
        }
        return std::nullopt;
    }

private:
    std::size_t remaining() const { return static_cast<std::size_t>(end_ - at_); }

    bool byte(std::uint8_t& b) {
        if (at_ == end_) return false;
        b = *at_++;
        return true;
    }

    bool varint(std::uint64_t& n) {
        n = 0;
        // Ten bytes cover 64 bits: nine carry seven bits each, and the tenth, at shift 63, may
        // only hold 0 or 1.
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!byte(b)) return false;
            if (shift == 63 && b > 1) return false;  // more than 64 bits
            n |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }

    bool fixed64(std::uint64_t& n) {
        if (remaining() < 8) return false;
        n = 0;
        for (int i = 0; i < 8; ++i) n |= std::uint64_t(*at_++) << (8 * i);
        return true;
    }

    template <class Bytes>
    bool bytes(Bytes& b) {
        std::uint64_t size = 0;
        // The length is compared with the bytes left before assign, so a huge length fails without
        // allocating.
        if (!varint(size) || size > remaining()) return false;
        b.assign(at_, at_ + size);
        at_ += size;
        return true;
    }

    std::optional<Value> array(int depth) {
        std::uint64_t count = 0;
        if (!varint(count) || count > remaining()) return std::nullopt;  // a member takes a byte at least
        Array members;
        members.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            auto member = value(depth + 1);
            if (!member) return std::nullopt;
            members.push_back(std::move(*member));
        }
        return Value(std::move(members));
    }

    std::optional<Value> dict(int depth) {
        std::uint64_t count = 0;
        // With 10 bytes left, at most 5 entries are accepted.
        if (!varint(count) || count > remaining() / 2) return std::nullopt;  // a key and a value: 2 bytes at least
        Dict entries;
        std::string previous;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string key;
            // Keys must rise strictly, so a repeated key or one out of order makes the archive
            // unreadable.
            if (!bytes(key) || (i > 0 && !(previous < key))) return std::nullopt;
            auto member = value(depth + 1);
            if (!member) return std::nullopt;
            previous = key;
            entries.set(std::move(key), std::move(*member));
        }
        return Value(std::move(entries));
    }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

}  // namespace

Data archive(const Value& value) {
    Writer writer;
    // Nothing partial is returned: a value that fails midway yields empty Data.
    if (!writer.value(value, 0)) return {};
    return writer.finish();
}

std::optional<Value> unarchive(const Data& bytes) {
    // At least 9 bytes are needed for the header and CRC alone.
    if (bytes.size() < kHeaderSize + kCrcSize) return std::nullopt;
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) || bytes[kMagic.size()] != kVersion)
        return std::nullopt;
    const std::size_t bodyEnd = bytes.size() - kCrcSize;
    // The CRC is checked over header and body before any parsing.
    if (littleEndian32(bytes.data() + bodyEnd) != crc32(bytes.data(), bodyEnd)) return std::nullopt;

    Reader reader(bytes.data() + kHeaderSize, bytes.data() + bodyEnd);
    auto value = reader.value(0);
    // Trailing bytes after one complete value make the whole archive invalid.
    if (!value || !reader.done()) return std::nullopt;
    return value;
}

}  // namespace kit::KeyedArchive
