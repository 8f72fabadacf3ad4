#pragma once
// The one rule for a link that leaves for the browser or a web view: only a web address, http or
// https (the scheme in any case), may be opened as a page; any other scheme opens nothing.
#include "foundation/URL.h"

bool isWebAddress(const kit::URL& url);
