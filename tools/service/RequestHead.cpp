#include "RequestHead.h"

#include <algorithm>
#include <cctype>

namespace service {
namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                               std::tolower(static_cast<unsigned char>(y)); });
}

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
        const std::string_view name = trimmed(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (sameLetters(name, "Transfer-Encoding")) {
            chunks = true;
            body = true;
        } else if (sameLetters(name, "Content-Length")) {
            length = true;
            body = body || value != "0";
        } else if (sameLetters(name, "Content-Encoding")) {
            encoded = encoded || !sameLetters(value, "identity");
        }
    }
    if (chunks && length) return 400;
    if (encoded && body) return 415;
    return 0;
}

}  // namespace service
