/*
 * Lowercases the link's scheme in ASCII and compares it with the application's own scheme.
 */
#include "core/AppLink.h"

#include "foundation/AsciiCase.h"

bool isAppLink(const kit::URL& url) { return kit::asciiLowercase(url.scheme()) == "tavelin"; }
