#pragma once
// Whether an address is a page of the service's own web site: https, and exactly the host of the
// web base address (host names, as ever, in any case). Only such a page may drive the application through links of its own scheme.
#include "foundation/URL.h"

bool isServiceWebPage(const kit::URL& page);
