// The local service's reader of "gdata": any text deciphers to plain text or to nothing; the
// input enciphered under the request key, as the application does, deciphers to itself; and a
// request whose gdata carries it reads exactly when it is a JSON object, with that object as the
// parameters, by the one reader of a request text that every JSON text passes through.
#include "FuzzSupport.h"
#include "ServiceWire.h"
#include "core/AppSettings.h"
#include "core/UVConnectionNotification.h"
#include "core/UVUtility.h"
#include "foundation/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useSandbox();
    AppSettings::shared().load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    const std::string key = AppSettings::shared().requestKey();
    service::decipherGData(text, key);

    const auto cipher = UVUtility::cryptPackage(text, key);
    FUZZ_CHECK(cipher.has_value());
    FUZZ_CHECK(service::decipherGData(*cipher, key) == std::string(text));

    const kit::Data body = UVConnectionNotification::createHTTPRequestString(*cipher, "gdata");
    const auto request = service::readRequest(kit::stringFromData(body), key);
    const kit::Value params = kit::json::parse(text, kit::json::kRequestText);
    FUZZ_CHECK(request.has_value() == params.isDict());
    FUZZ_CHECK(!request || request->params == *params.asDict());
    return 0;
}
