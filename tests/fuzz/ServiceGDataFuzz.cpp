// What the application writes as a request's "gdata" reads back at the local service as the same
// parameters. The input is read as parameters the way a screen could hold them (a JSON object, or
// else "name=value" pieces split at "&" with their bytes as they stand, control bytes and broken
// UTF-8 included); gdataJSON writes them, they are enciphered under the request key and framed as
// the application frames them, and the service's request reader reads them exactly when every text
// in them is UTF-8, and then as those very parameters (a number as its value). Any text deciphers
// to plain text or nothing.
#include <algorithm>

#include "FuzzSupport.h"
#include "ServiceWire.h"
#include "core/AppSettings.h"
#include "core/GDataJSON.h"
#include "core/UVConnectionNotification.h"
#include "core/UVUtility.h"
#include "foundation/Json.h"
#include "foundation/UTF8.h"

namespace {

kit::Dict parametersOf(std::string_view text) {
    if (const kit::Value json = kit::json::parse(text); json.isDict()) return *json.asDict();
    kit::Dict params;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view piece = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        const auto equals = piece.find('=');
        params.set(std::string(piece.substr(0, equals)),
                   equals == std::string_view::npos ? std::string() : std::string(piece.substr(equals + 1)));
    }
    return params;
}

bool textsAreUTF8(const kit::Value& value) {
    if (const auto* text = value.asString()) return kit::utf8::isValid(*text);
    if (const auto* array = value.asArray())
        return std::all_of(array->begin(), array->end(), [](const kit::Value& member) { return textsAreUTF8(member); });
    if (const auto* dict = value.asDict())
        return std::all_of(dict->begin(), dict->end(), [](const auto& member) {
            return kit::utf8::isValid(member.first) && textsAreUTF8(member.second);
        });
    return true;
}

// Whether the service read `read` where the application held `held`. JSON has one kind of number,
// so numbers compare by value (a real 2.0 is written, and read, as the integer 2).
bool readAsHeld(const kit::Value& held, const kit::Value& read) {
    if (held.isInteger() && read.isInteger()) return held == read;
    if (held.isInteger() || held.isReal())
        return (read.isInteger() || read.isReal()) && held.doubleValue() == read.doubleValue();
    if (const auto* array = held.asArray()) {
        const auto* readArray = read.asArray();
        return readArray && std::equal(array->begin(), array->end(), readArray->begin(), readArray->end(), readAsHeld);
    }
    if (const auto* dict = held.asDict()) {
        const auto* readDict = read.asDict();
        return readDict && std::equal(dict->begin(), dict->end(), readDict->begin(), readDict->end(),
                                      [](const auto& a, const auto& b) {
                                          return a.first == b.first && readAsHeld(a.second, b.second);
                                      });
    }
    return held == read;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useSandbox();
    AppSettings::shared().load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    const std::string key = AppSettings::shared().requestKey();
    service::decipherGData(text, key);

    const kit::Dict params = parametersOf(text);
    const auto cipher = UVUtility::cryptPackage(gdataJSON(params), key);
    FUZZ_CHECK(cipher.has_value());
    const kit::Data body = UVConnectionNotification::createHTTPRequestString(*cipher, "gdata");
    const auto request = service::readRequest(kit::stringFromData(body), key);
    FUZZ_CHECK(request.has_value() == textsAreUTF8(params));
    FUZZ_CHECK(!request || readAsHeld(kit::Value(params), kit::Value(request->params)));
    return 0;
}
