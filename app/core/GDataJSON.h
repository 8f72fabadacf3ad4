#pragma once
// The JSON text of a request's "gdata" field: compact, members in the dictionary's order, and only
// six escapes (\" \\ \b \t \n \f \r); every other byte, the slash and non-ASCII text included,
// is written as it stands.
#include <string>

#include "foundation/Value.h"

std::string gdataJSON(const kit::Dict& params);
