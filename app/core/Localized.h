#pragma once
// The text of a key in the application's strings, in the device's language.
#include <string>
#include <string_view>

#include "foundation/Bundle.h"

inline std::string localized(std::string_view key) { return kit::Bundle::main().localizedString(key); }
