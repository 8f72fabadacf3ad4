#pragma once
// The browser the application sent a person to (Application::browserURLs): the driver visits the
// latest address there as the person's browser would, from a loopback server only: it follows the
// redirects, and an address that is not a web page (another application's link) is opened in the
// application as the browser hands it over (driver::openURL from the browser).
#include "driver/Result.h"

namespace kit::driver {

// Fails when the browser was asked to open nothing, for an address that is not loopback, when the
// visit ends on a page or fails, and when the application does not open the final link.
Result visitBrowser();

}  // namespace kit::driver
