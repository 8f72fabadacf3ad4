// The keyed-archive reader of the reply caches and the stores: any bytes unarchive to a value or
// to nothing, and a value read archives to bytes that unarchive to the same archive again. The
// bytes are tried as they come and sealed as an archive body.
#include "FuzzSupport.h"
#include "foundation/KeyedArchive.h"

namespace {

void check(const kit::Data& bytes) {
    const auto value = kit::KeyedArchive::unarchive(bytes);
    if (!value) return;
    const kit::Data archived = kit::KeyedArchive::archive(*value);
    FUZZ_CHECK(!archived.empty());
    const auto again = kit::KeyedArchive::unarchive(archived);
    FUZZ_CHECK(again && kit::KeyedArchive::archive(*again) == archived);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(fuzz::bytes(data, size));
    check(fuzz::sealedArchive(data, size));
    return 0;
}
