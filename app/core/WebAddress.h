#pragma once
// The one opener of a web address that came from a reply or a page: only an http or https address
// (kit::isWebURL, the scheme in any case) goes to the browser; any other scheme opens nothing.
#include "foundation/URL.h"

// Opens `url` in the browser when it is a web address; true when it did.
bool openWebAddress(const kit::URL& url);
