#pragma once
// The one rule for telling the application's own links ("tavelin://...") from others: the scheme
// compares in any case. What such a link may open is up to the place that follows it.
#include "foundation/URL.h"

bool isAppLink(const kit::URL& url);
