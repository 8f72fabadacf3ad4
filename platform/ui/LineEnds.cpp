#include "ui/LineEnds.h"

#include "foundation/UTF8.h"

namespace kit {
namespace {

constexpr std::size_t kWidestLineEnd = 3;  // bytes of the widest line-ending character

}  // namespace

std::size_t lineEndAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (text.substr(at, 2) == "\r\n") return 2;
    char32_t c = 0;
    const std::size_t size = utf8::sequence(text.substr(at), c);
    return size > 0 && isLineEnd(c) ? size : 0;
}

std::size_t lineEndBefore(std::string_view text, std::size_t at) {
    // A well-formed sequence starts a character wherever it lies: no byte within one starts one.
    for (std::size_t size = 1; size <= kWidestLineEnd && size <= at; ++size) {
        char32_t c = 0;
        if (utf8::sequence(text.substr(at - size, size), c) == size && isLineEnd(c)) return size;
    }
    return 0;
}

std::size_t nextLineEnd(std::string_view text, std::size_t from) {
    for (std::size_t at = from; at < text.size(); ++at)
        if (lineEndAt(text, at) > 0) return at;
    return text.size();
}

}  // namespace kit
