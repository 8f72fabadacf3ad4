#include "core/ServiceWebPage.h"

#include "core/AppSettings.h"

bool isServiceWebPage(const kit::URL& page) {
    const auto service = kit::URL::parse(AppSettings::shared().webBaseURL());
    return service && !service->host().empty() && page.scheme() == "https" && page.host() == service->host();
}
