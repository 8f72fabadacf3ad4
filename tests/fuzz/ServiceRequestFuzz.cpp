// The local service's reader of the application's multipart requests: any body reads as parts
// that never hold more than its bytes, or as nothing. The request the application writes for
// parameters made from the input (one "key=value" a line) reads back with those parameters and
// the six common fields.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "ServiceWire.h"
#include "core/AppSettings.h"
#include "core/UVConnectionNotification.h"
#include "foundation/URL.h"

namespace {

// The length of the UTF-8 sequence at the start of `text`, or 0 when none is there.
std::size_t utf8Sequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5                 ? 4
                                                                             : 0;
    if (length == 0 || length > text.size()) return 0;
    if (length == 1) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

// The text as a parameter a screen could send: UTF-8 without control characters but the five the
// request's JSON escapes; anything else becomes '?'.
std::string asParameterText(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        std::size_t length = utf8Sequence(text);
        const char c = text[0];
        const bool control = length == 1 && static_cast<unsigned char>(c) < 0x20 &&
                             std::string_view("\b\t\n\f\r").find(c) == std::string_view::npos;
        if (length == 0 || control) {
            out += '?';
            length = 1;
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

kit::Dict parametersOf(std::string_view text) {
    kit::Dict params;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        const std::size_t eq = line.find('=');
        params.set(asParameterText(line.substr(0, eq)), eq == std::string_view::npos ? "" : asParameterText(line.substr(eq + 1)));
    }
    return params;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useSandbox();
    AppSettings::shared().load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = fuzz::text(data, size);
    const std::string key = AppSettings::shared().requestKey();
    if (const auto parts = service::parseMultipart(body)) {
        std::size_t held = 0;
        for (const auto& part : *parts) held += part.name.size() + part.filename.size() + part.contentType.size() + part.value.size();
        FUZZ_CHECK(held <= size);
    }
    service::readRequest(body, key);

    const kit::Dict params = parametersOf(body);
    const auto written = UVConnectionNotification::createURLRequest(*kit::URL::parse("https://service.invalid/fuzz"), params);
    const auto read = service::readRequest(kit::stringFromData(written.body), key);
    FUZZ_CHECK(read && read->params == params && read->common.size() == 6 && read->files.empty());
    return 0;
}
