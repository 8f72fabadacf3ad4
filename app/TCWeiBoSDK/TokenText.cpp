#include "TCWeiBoSDK/TokenText.h"

std::map<std::string, std::string> tokenTextPairs(std::string_view tokenText) {
    std::map<std::string, std::string> pairs;
    while (!tokenText.empty()) {
        const auto amp = tokenText.find('&');
        const std::string_view piece = tokenText.substr(0, amp);
        tokenText = amp == std::string_view::npos ? std::string_view() : tokenText.substr(amp + 1);
        const auto equals = piece.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view value = piece.substr(equals + 1);
        pairs.insert_or_assign(std::string(piece.substr(0, equals)), std::string(value.substr(0, value.find('='))));
    }
    return pairs;
}
