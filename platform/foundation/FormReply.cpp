/*
 * Reads a form-encoded reply into a map by name, splitting it with decodeFormPairs or the local
 * verbatim splitter, and refuses the whole reply if a name repeats.
 */
#include "foundation/FormReply.h"

#include <utility>
#include <vector>

#include "foundation/URL.h"

namespace kit {

namespace {

std::vector<std::pair<std::string, std::string>> verbatimPairs(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view piece = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        const auto equals = piece.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view value = piece.substr(equals + 1);
        // For "a=b=c" the name is "a" and the value "b".
        pairs.emplace_back(piece.substr(0, equals), value.substr(0, value.find('=')));
    }
    return pairs;
}

}  // namespace

std::optional<FormReply> readFormReply(std::string_view text, FormDecoding decoding) {
    FormReply reply;
    for (auto& [name, value] : decoding == FormDecoding::Escaped ? decodeFormPairs(text) : verbatimPairs(text))
        if (!reply.emplace(std::move(name), std::move(value)).second) return std::nullopt;
    return reply;
}

}  // namespace kit
