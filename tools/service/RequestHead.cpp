#include "RequestHead.h"

#include <algorithm>

#include "foundation/AsciiCase.h"

namespace service {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

int refusalOfHead(std::string_view head) {
    bool chunks = false;
    bool length = false;
    bool body = false;
    bool encoded = false;
    head.remove_prefix(std::min(head.size(), head.find('\n') + 1));  // the request line
    while (!head.empty()) {
        const auto end = head.find('\n');
        const std::string_view line = head.substr(0, end);
        head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = kit::asciiLowercase(trimmed(line.substr(0, colon)));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (name == "transfer-encoding") {
            chunks = true;
            body = true;
        } else if (name == "content-length") {
            length = true;
            body = body || value != "0";
        } else if (name == "content-encoding") {
            encoded = encoded || kit::asciiLowercase(value) != "identity";
        }
    }
    if (chunks && length) return 400;
    if (encoded && body) return 415;
    return 0;
}

}  // namespace service
