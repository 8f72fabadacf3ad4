/*
 * Visits the browser's latest address as a browser would: each loopback web address is fetched
 * with redirects turned off, so every hop is counted against kMostRedirects, and the first address
 * that is not a web URL is handed to openURL, whose result is returned.
 */
#include "driver/Browser.h"

#include "driver/PageAddress.h"
#include "driver/SystemEvents.h"
#include "foundation/URLConnection.h"
#include "ui/Application.h"

namespace kit::driver {

Result visitBrowser() {
    const auto& opened = Application::shared().browserURLs();
    if (opened.empty()) return Result::failure("the browser was asked to open nothing");
    auto url = URL::parse(opened.back());
    for (int hop = 0; url && hop < kMostRedirects; ++hop) {
        if (!isWebURL(*url)) return openURL(url->absoluteString());
        if (!isLoopback(*url)) return Result::failure("not a loopback page: " + url->absoluteString());
        URLRequest request;
        request.url = *url;
        request.followsRedirects = false;
        const auto result = URLConnection::sendSynchronousRequest(request);
        if (result.error) return Result::failure("the browser could not load " + url->absoluteString());
        const auto location = result.response->value("Location");
        // A 3xx status with a Location header is the only way on; a 200 page, for instance, ends
        // the visit as a failure.
        if (result.response->statusCode / 100 != 3 || !location)
            return Result::failure("the browser stays on the page of " + url->absoluteString());
        url = resolveReference(*url, *location);
    }
    return Result::failure(url ? "too many redirects" : "a redirect to no URL");
}

}  // namespace kit::driver
