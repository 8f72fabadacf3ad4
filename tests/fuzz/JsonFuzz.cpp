// The JSON reader of every reply: any bytes read as a value or as the reader's error, a dictionary
// or an array at the top unless fragments are allowed, and what the writer writes of a value read
// (compact or pretty) reads back equal.
#include "FuzzSupport.h"
#include "foundation/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const bool fragments : {false, true}) {
        const kit::Value value = kit::json::parse(fuzz::text(data, size), fragments);
        if (value.isError()) continue;
        FUZZ_CHECK(fragments || value.isDict() || value.isArray());
        FUZZ_CHECK(kit::json::parse(kit::json::write(value), fragments) == value);
        FUZZ_CHECK(kit::json::parse(kit::json::write(value, true), fragments) == value);
    }
    return 0;
}
