// The Tencent Weibo token text (sign-in and refresh): any text gives pairs whose keys hold no "&"
// or "=", and an engine that saves it keeps an account name that names a folder inside the SDK's
// root or none, and an expiry that is a number.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/TCWBEngine.h"
#include "TCWeiBoSDK/TokenText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::useSandbox();
    const std::string text(fuzz::text(data, size));
    for (const auto& [key, value] : tokenTextPairs(text)) {
        FUZZ_CHECK(key.find_first_of("&=") == std::string::npos);
        FUZZ_CHECK(value.find_first_of("&=") == std::string::npos);
    }
    static const auto engine = TCWBEngine::create("key", "secret", "https://www.tavelin.app/");
    engine->saveAccessTokenInfo(text);
    FUZZ_CHECK(!std::isnan(engine->expireTime()));
    if (const auto folder = FileStreame::getUserDirectory(engine->name())) {
        FUZZ_CHECK(folder->parent_path() == FileStreame::root());
        FileStreame::deleteDirectory(*folder);
    }
    return 0;
}
