// The broadcast's word count and its cuts: any text counts at most a word per byte, and the cut
// to 140 words and the hard cut are leading parts of the text.
#include <string>

#include "FuzzSupport.h"
#include "TCWeiBoSDK/RelayModule/WordCount.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::text(data, size));
    const int words = tcwb_words::calcStrWordCount(text);
    FUZZ_CHECK(words >= 0);
    FUZZ_CHECK(static_cast<std::size_t>(words) <= text.size());
    const auto cut = tcwb_words::getSubString(text, tcwb_words::kWordLimit);
    FUZZ_CHECK(cut.has_value() && text.starts_with(*cut));
    const std::string hard = tcwb_words::leadingUnits(text, tcwb_words::kHardCutUnits);
    FUZZ_CHECK(text.starts_with(hard));
    return 0;
}
