/*
 * Judges a parsed head by its fields alone: framing and encoding headers for refusalOfHead, the
 * target for its path, the expect field. Header names compare in ASCII lowercase, and values are
 * trimmed of spaces and tabs.
 */
#include "RequestHead.h"

#include <string>

#include "foundation/AsciiCase.h"

namespace service {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // find_last_not_of cannot miss once a first character was found; " a\t" gives "a".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

int refusalOfHead(std::string_view method, std::span<const HeaderField> fields) {
    bool length = false;
    bool lengthZero = false;
    bool transferCoded = false;
    bool chunkedLast = false;
    std::size_t chunkings = 0;
    bool otherCoding = false;
    bool encoded = false;
    for (const auto& [name, value] : fields) {
        const std::string lowered = kit::asciiLowercase(name);
        if (lowered == "content-length") {
            length = true;
            const std::string_view digits = trimmed(value);
            // Any run of zeros, "0" or "000", counts as a zero length; an empty or non-digit value
            // does not.
            lengthZero = !digits.empty() && digits.find_first_not_of('0') == std::string_view::npos;
        } else if (lowered == "content-encoding") {
            encoded = true;
        } else if (lowered == "transfer-encoding") {
            transferCoded = true;
            // Codings in the order applied, separated by commas: chunks once and last, or the
            // body's end is not certain.
            std::string_view codings = value;
            while (!codings.empty()) {
                const auto comma = codings.find(',');
                const std::string_view coding = trimmed(codings.substr(0, comma));
                codings.remove_prefix(comma == std::string_view::npos ? codings.size() : comma + 1);
                if (coding.empty()) continue;
                // Only the last coding seen, across every transfer-encoding field, sets
                // chunkedLast, so "chunked, gzip" ends false and is refused 400.
                chunkedLast = kit::asciiLowercase(coding) == "chunked";
                chunkings += chunkedLast ? 1 : 0;
                otherCoding = otherCoding || !chunkedLast;
            }
        }
    }
    // Checked before 415, so an uncertain framing answers 400 even when another coding is also
    // present.
    if (transferCoded && (length || !chunkedLast || chunkings > 1)) return 400;
    if (otherCoding) return 415;
    // A GET with neither a length nor chunks has no body, so an encoding on it is let through; a
    // POST without either is taken to have one.
    const bool statesNoBody = !transferCoded && (length ? lengthZero : method != "POST");
    if (encoded && !statesNoBody) return 415;
    return 0;
}

std::string pathOfTarget(std::string_view target) {
    target = target.substr(0, target.find('?'));
    if (const auto scheme = target.find("://"); !target.starts_with('/') && scheme != std::string_view::npos) {
        const auto path = target.find('/', scheme + 3);
        return path == std::string_view::npos ? std::string("/") : std::string(target.substr(path));
    }
    return std::string(target);
}

bool asksToContinue(std::span<const HeaderField> fields) {
    for (const auto& [name, value] : fields)
        if (kit::asciiLowercase(name) == "expect" && kit::asciiLowercase(trimmed(value)) == "100-continue") return true;
    return false;
}

}  // namespace service
