#pragma once
// A record's text field, which may be nil.
#include <optional>
#include <string>

using UVText = std::optional<std::string>;  // nullopt is nil
