#pragma once
// An XML property list whose root is an array of strings (core/PropertyList.h). The writer
// escapes markup and control characters so that every string reads back exactly; the reader takes
// that form (declaration, doctype and comments optional) and gives none for anything else:
// truncated or malformed text, another root, a member that is not a string, an unknown entity.
#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"

kit::Data stringArrayPlist(const std::vector<std::string>& strings);
std::optional<std::vector<std::string>> parseStringArrayPlist(const kit::Data& bytes);
