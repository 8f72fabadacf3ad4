// The reader of an OAuth Authorization header: any text gives its parameters or nothing, and the
// parameters read, written again as a header, read back the same byte for byte.
#include <string>

#include "FuzzSupport.h"
#include "foundation/URL.h"
#include "services/OAuthSigner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parameters = kit::parseOAuthHeader(fuzz::text(data, size));
    if (!parameters) return 0;
    std::string header = "OAuth ";
    for (const auto& [name, value] : *parameters)
        header += (header.size() > 6 ? ", " : "") + kit::percentEscape(name) + "=\"" + kit::percentEscape(value) + '"';
    FUZZ_CHECK(kit::parseOAuthHeader(header) == parameters);
    return 0;
}
