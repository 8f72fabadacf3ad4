#include "RequestHead.h"

#include <string>

#include "foundation/AsciiCase.h"

namespace service {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

int refusalOfHead(std::span<const HeaderField> fields) {
    if (fields.size() + 1 > kMostHeadLines) return 431;
    bool length = false;
    bool transferCoded = false;
    bool chunkedLast = false;
    std::size_t chunkings = 0;
    bool otherCoding = false;
    bool encoded = false;
    for (const auto& [name, value] : fields) {
        const std::string lowered = kit::asciiLowercase(name);
        if (lowered == "content-length") {
            length = true;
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
                chunkedLast = kit::asciiLowercase(coding) == "chunked";
                chunkings += chunkedLast ? 1 : 0;
                otherCoding = otherCoding || !chunkedLast;
            }
        }
    }
    if (transferCoded && (length || !chunkedLast || chunkings > 1)) return 400;
    if (encoded || otherCoding) return 415;
    return 0;
}

}  // namespace service
