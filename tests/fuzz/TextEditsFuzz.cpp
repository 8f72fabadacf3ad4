// Any sequence of edits of a long wrapped text (typing, pasting any bytes, deleting, inserting and
// deleting in the middle), in any of the layout shapes, lays out after each edit as the text laid
// out whole: the same lines, sizes and pixels.
#include <cstdio>

#include "FuzzSupport.h"
#include "TextEdits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& shapes = textedits::layoutShapes();
    const textedits::EditOutcome outcome =
        textedits::runEdits(fuzz::text(data + 1, size - 1), shapes[data[0] % shapes.size()], 8);
    if (!outcome.difference.empty()) std::fprintf(stderr, "%s\n", outcome.difference.c_str());
    FUZZ_CHECK(outcome.difference.empty());
    return 0;
}
