#include "StandInPages.h"

#include "foundation/Json.h"

namespace loopback {

std::string jsonText(std::string_view text) { return kit::json::write(kit::Value(std::string(text))); }

// Escapes one character at a time, so `a<"b"` becomes `a&lt;&quot;b&quot;`; single quotes pass
// through unchanged.
std::string htmlText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

Reply htmlPage(std::string_view title, std::string_view body) {
    return {200,
            "<!DOCTYPE html><html><head><title>" + htmlText(title) + "</title></head><body>" + std::string(body) +
                "</body></html>",
            "text/html"};
}

// The body is empty; the target travels only in the Location header.
Reply redirect(std::string location) { return {302, "", "text/html", {{"Location", std::move(location)}}}; }

}  // namespace loopback
