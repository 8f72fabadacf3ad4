#include "core/ServiceWebPage.h"

#include <algorithm>
#include <cctype>

#include "core/AppSettings.h"

namespace {

bool sameText(std::string_view a, std::string_view b) {  // host names and schemes ignore case
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

bool isServiceWebPage(const kit::URL& page) {
    const auto service = kit::URL::parse(AppSettings::shared().webBaseURL());
    return service && !service->host().empty() && sameText(page.scheme(), "https") &&
           sameText(page.host(), service->host());
}
