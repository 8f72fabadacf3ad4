// The URL parser of every address from outside (links, banners, push payloads, replies): any text
// parses or gives none; a URL keeps its text, and its text parses to the same parts again; the
// text appended as a path component reads back as the last component; percent escaping reads back.
#include <string>

#include "FuzzSupport.h"
#include "foundation/URL.h"

namespace {

bool sameParts(const kit::URL& a, const kit::URL& b) {
    return a.absoluteString() == b.absoluteString() && a.scheme() == b.scheme() && a.host() == b.host() &&
           a.port() == b.port() && a.path() == b.path() && a.pathComponents() == b.pathComponents() &&
           a.query() == b.query() && a.fragment() == b.fragment();
}

bool reparses(const kit::URL& url) {
    const auto again = kit::URL::parse(url.absoluteString());
    return again && sameParts(*again, url);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    if (const auto url = kit::URL::parse(text)) {
        FUZZ_CHECK(url->absoluteString() == text && !url->scheme().empty());
        FUZZ_CHECK(reparses(*url));
    }

    // The text as a path component of addresses with and without an authority and a path.
    for (const char* base : {"https://h.example/a/", "tavelin://app", "mailto:", "x:/p?q#f"}) {
        const kit::URL appended = kit::URL::parse(base)->appendingPathComponent(text);
        FUZZ_CHECK(reparses(appended));
        FUZZ_CHECK(text.empty() || text.find('/') != std::string_view::npos || appended.lastPathComponent() == text);
    }

    const std::string escaped = kit::percentEscape(text);
    const auto unescaped = kit::percentUnescape(escaped);
    FUZZ_CHECK(!unescaped || *unescaped == text);
    const auto link = kit::URL::parse("tavelin://host/" + escaped + "?q=" + escaped);
    FUZZ_CHECK(link && (text.empty() || link->lastPathComponent() == text));
    kit::percentUnescape(text);
    return 0;
}
