#pragma once
// XML property lists in the platform's layout, of strings, integers, reals, booleans, arrays and
// dictionaries. The writer escapes markup and control characters so that every string reads back
// exactly, writes reals that are not finite as "nan", "inf" and "-inf" (which the reader takes
// back), and gives nothing for a value a property list cannot hold (null, data, date, image,
// error). The reader takes that form (declaration, doctype and comments optional) and gives
// nothing for anything else: truncated or malformed text, an unknown element or entity, a
// dictionary with a repeated key or nested past the JSON reader's depth.
#include <optional>

#include "foundation/Value.h"

std::optional<kit::Data> propertyList(const kit::Value& root);
std::optional<kit::Value> parsePropertyList(const kit::Data& bytes);
