/*
 * Converts text between GB 18030 and UTF-8 with ICU converters set to stop at the first sequence
 * they cannot map, so bad input gives nullopt rather than replacement characters. Each call opens
 * a fresh source and target converter, held by unique_ptr so both close on every return path.
 * convert sizes its output buffer from the input and then trims it to what ICU wrote.
 */
#include "foundation/TextEncoding.h"

#include <unicode/ucnv.h>

#include <memory>

namespace kit::encoding {
namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that stops at the first sequence it cannot map.
Converter strictConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return nullptr;
    return converter;
}

std::optional<std::string> convert(const char* to, const char* from, std::string_view bytes) {
    // Empty input returns an empty text before any converter is opened.
    if (bytes.empty()) return std::string();
    const Converter source = strictConverter(from);
    const Converter target = strictConverter(to);
    if (!source || !target) return std::nullopt;
    // Room for four output bytes per input byte plus 16: 10 input bytes reserve 56.
    std::string out(bytes.size() * 4 + 16, '\0');
    char* outAt = out.data();
    const char* in = bytes.data();
    UErrorCode status = U_ZERO_ERROR;
    // The final two true arguments reset both converters and flush, so a sequence cut off at the
    // end of the input also fails.
    ucnv_convertEx(target.get(), source.get(), &outAt, out.data() + out.size(), &in, bytes.data() + bytes.size(),
                   nullptr, nullptr, nullptr, nullptr, true, true, &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<std::size_t>(outAt - out.data()));
    return out;
}

}  // namespace

std::optional<std::string> utf8FromGB18030(std::string_view bytes) { return convert("UTF-8", "GB18030", bytes); }

std::optional<std::string> gb18030FromUTF8(std::string_view text) { return convert("GB18030", "UTF-8", text); }

}  // namespace kit::encoding
