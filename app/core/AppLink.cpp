#include "core/AppLink.h"

bool isAppLink(const kit::URL& url) { return kit::asciiLowercase(url.scheme()) == "tavelin"; }
