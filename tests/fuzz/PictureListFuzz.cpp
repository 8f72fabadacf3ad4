// The picture cache's name list ("cache.plist"): any bytes read as a list of names or as nothing,
// a list read is written back and reads equal, and so does a list made of the input's lines.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/StringArrayPlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto names = parseStringArrayPlist(fuzz::bytes(data, size)))
        FUZZ_CHECK(parseStringArrayPlist(stringArrayPlist(*names)) == names);

    std::vector<std::string> lines(1);
    for (const char c : fuzz::text(data, size)) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    FUZZ_CHECK(parseStringArrayPlist(stringArrayPlist(lines)) == lines);
    return 0;
}
