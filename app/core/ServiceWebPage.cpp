/*
 * Compares a page's scheme and host, ignoring case, against https and the host of the configured
 * web base address.
 */
#include "core/ServiceWebPage.h"

#include "core/AppSettings.h"
#include "foundation/AsciiCase.h"

namespace {

bool sameText(std::string_view a, std::string_view b) {  // host names and schemes ignore case
    return kit::asciiLowercase(a) == kit::asciiLowercase(b);
}

}  // namespace

bool isServiceWebPage(const kit::URL& page) {
    // An unparsable base or an empty host makes every page fail.
    const auto service = kit::URL::parse(AppSettings::shared().webBaseURL());
    return service && !service->host().empty() && sameText(page.scheme(), "https") &&
           sameText(page.host(), service->host());
}
