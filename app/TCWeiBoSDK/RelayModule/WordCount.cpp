/*
 * Counts a broadcast's words and cuts texts to a word budget. calcStrWordCount first finds every
 * web address with one ICU pattern and loads them into a trie keyed by lower-case bytes. It then
 * walks the text once, asking the trie where an address starts so that each one counts as twelve
 * letters rather than its own bytes. getSubString walks the same byte steps against a budget of
 * two units per word and hands the number of steps to leadingUnits, which cuts on a code point
 * boundary. The compiled pattern is shared by all calls, and each thread keeps its own matcher.
 */
#include "TCWeiBoSDK/RelayModule/WordCount.h"

#include <unicode/regex.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/AsciiCase.h"
#include "ui/TextUnits.h"

namespace tcwb_words {
namespace {

// One scheme from a fixed list and "://", then either dotted labels ending in two to five letters
// or four dot-separated groups of up to three digits, then an optional port, then any run of path
// characters.
constexpr const char* kAddressPattern =
    "((news|telnet|nttp|file|http|ftp|https)://){1}(([-A-Za-z0-9]+(\\.[-A-Za-z0-9]+)*(\\.[-A-Za-z]{2,5}))|"
    "([0-9]{1,3}(\\.[0-9]{1,3}){3}))(:[0-9]*)?(/[-A-Za-z0-9_\\$\\.\\+\\!\\*\\(\\),;:@&=\\?/~\\#\\%]*)*";
// Twelve single-byte letters walk as 12 units, so each address counts as 6 words.
constexpr std::string_view kAddressStandIn = "aaaaaaaaaaaa";

const icu::RegexPattern* addressPattern() {
    // Compiled once, on first use. A pattern that fails to compile gives null; then no address is
    // ever found and addresses count by their bytes.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        std::unique_ptr<icu::RegexPattern> compiled(
            icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(kAddressPattern), parseError, status));
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}

// The addresses in `text`, left to right, without overlap.
std::vector<std::string> addresses(std::string_view text) {
    std::vector<std::string> found;
    if (text.find("://") == std::string_view::npos) return found;  // no match can start without one
    const icu::RegexPattern* pattern = addressPattern();
    if (!pattern) return found;
    // One matcher per thread is reused across calls: it is built on the first call and only reset
    // with new input on later ones.
    thread_local std::unique_ptr<icu::RegexMatcher> matcher;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    if (!matcher) {
        matcher.reset(pattern->matcher(input, status));
        if (U_FAILURE(status)) {
            matcher.reset();
            return found;
        }
    } else {
        matcher->reset(input);
    }
    // Stops at the first ICU error and keeps the matches found so far.
    while (matcher->find(status) && U_SUCCESS(status)) {
        std::string match;
        matcher->group(status).toUTF8String(match);
        if (!match.empty()) found.push_back(std::move(match));
    }
    matcher->reset(icu::UnicodeString());  // drops its hold on `input`
    return found;
}

// The addresses found, folded to lower case, in a trie: where several end along one path, the
// first found wins, as when each is replaced in turn in the order found.
class AddressTrie {
public:
    // Node 0 is the root. Each address's rank is its index in `found`. A duplicate keeps the
    // lowest rank because an end node only ever takes a smaller one.
    explicit AddressTrie(const std::vector<std::string>& found) {
        nodes_.push_back({});
        for (std::size_t rank = 0; rank < found.size(); ++rank) {
            std::size_t node = 0;
            for (const char c : kit::asciiLowercase(found[rank])) {
                const auto key = edge(node, c);
                auto it = edges_.find(key);
                if (it == edges_.end()) {
                    it = edges_.emplace(key, nodes_.size()).first;
                    nodes_.push_back({});
                }
                node = it->second;
            }
            if (nodes_[node].rank > rank) nodes_[node].rank = rank;
        }
    }

    // The length of the first-found address that `folded` (a text in lower case) starts with, 0 if none.
    std::size_t match(std::string_view folded) const {
        std::size_t node = 0;
        std::size_t best = 0;
        std::size_t bestRank = kNone;
        for (std::size_t i = 0; i < folded.size(); ++i) {
            const auto it = edges_.find(edge(node, folded[i]));
            if (it == edges_.end()) break;
            node = it->second;
            if (nodes_[node].rank < bestRank) {
                bestRank = nodes_[node].rank;
                best = i + 1;
            }
        }
        return best;
    }

private:
    static constexpr std::size_t kNone = std::size_t(-1);
    struct Node {
        std::size_t rank = kNone;
    };
    // Puts the node index above the byte, so an index must fit in 56 bits. The cast to uint8_t
    // keeps a high byte from sign-extending into the index.
    static std::uint64_t edge(std::size_t node, char c) { return (std::uint64_t(node) << 8) | std::uint8_t(c); }

    std::vector<Node> nodes_;
    std::unordered_map<std::uint64_t, std::size_t> edges_;
};

// A byte of 0x80 or more is taken as the lead of a three-byte character worth 2 units; any other
// byte is a single-byte character worth 1.
int stepUnits(unsigned char byte) { return byte >= 0x80 ? 2 : 1; }
std::size_t stepBytes(unsigned char byte) { return byte >= 0x80 ? 3 : 1; }

}  // namespace

int calcStrWordCount(std::string_view text) {
    const std::vector<std::string> found = addresses(text);
    const AddressTrie trie(found);
    // Offsets found in `folded` are used directly on `text`, so both are walked with one index.
    const std::string folded = kit::asciiLowercase(text);  // addresses match regardless of case
    // One walk over the text as it reads with every address replaced by the stand-in: `skip` is
    // what a byte of 0x80 or more still passes over, stand-in letters included.
    long units = 0;
    std::size_t skip = 0;
    // `skip` carries over between calls, so bytes still owed after a wide character just before an
    // address are taken from its twelve letters.
    const auto walk = [&](unsigned char byte) {
        if (skip > 0) {
            --skip;
            return;
        }
        units += stepUnits(byte);
        skip = stepBytes(byte) - 1;
    };
    for (std::size_t at = 0; at < text.size();) {
        // With no address found, the trie is not consulted and each position advances by one byte.
        const std::size_t length = found.empty() ? 0 : trie.match(std::string_view(folded).substr(at));
        if (length == 0) {
            walk(static_cast<unsigned char>(text[at++]));
            continue;
        }
        for (const char c : kAddressStandIn) walk(static_cast<unsigned char>(c));
        // The address's own bytes are jumped over whole, whatever their length.
        at += length;
    }
    // "ab" gives 2 units and 1 word; "中a" gives 3 units and (3+1)/2 = 2 words; an address alone
    // gives 12 units and 6 words.
    return static_cast<int>((units + 1) / 2);
}

std::string leadingUnits(std::string_view text, std::size_t units) {
    std::size_t taken = 0;
    // A code point above 0xFFFF is two UTF-16 units. For "a😀b" with units 3, a takes 1 and the
    // emoji 2, reaching 3; b would make 4, so the cut falls before b. Units 0 give an empty
    // string.
    for (const kit::CodePoint& c : kit::decodeUTF8(text)) {
        const std::size_t width = c.value > 0xFFFF ? 2 : 1;
        if (taken + width > units) return std::string(text.substr(0, c.offset));
        taken += width;
    }
    return std::string(text);
}

std::optional<std::string> getSubString(const std::optional<std::string>& text, int count) {
    if (!text) return std::nullopt;
    // A text under two UTF-16 units comes back whole, whatever `count` is.
    if (kit::utf16Length(*text) < 2) return text;
    // A count of 0 or less gives a budget the first byte already exceeds, so the result is empty.
    const long budget = 2L * count;
    long units = 0;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text->size();) {
        const auto byte = static_cast<unsigned char>((*text)[at]);
        if (units + stepUnits(byte) > budget) break;
        units += stepUnits(byte);
        at += stepBytes(byte);
        ++characters;
    }
    // The number of steps is passed as a UTF-16 unit count. With count 1, "abc" has budget 2: a
    // and b fit, c would make 3, so 2 steps give "ab". "中文" fits 中 at 2 units and stops, so 1 step
    // gives "中".
    return leadingUnits(*text, characters);
}

}  // namespace tcwb_words
