// The property-list reader of the list files: any bytes read as a value or as nothing, never
// nested past the depth limit; a value read is written again and reads back equal (a NaN as a NaN).
#include "FuzzSupport.h"
#include "core/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = parsePropertyList(fuzz::bytes(data, size));
    if (!value) return 0;
    const auto written = propertyList(*value);
    FUZZ_CHECK(written.has_value());
    const auto again = parsePropertyList(*written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(fuzz::equalTakingNaNs(*value, *again));
    return 0;
}
