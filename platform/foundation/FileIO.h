#pragma once
// Whole-file reads and atomic writes (temporary file in the same folder, then rename), and
// setting a damaged file aside under a new name so that it is never overwritten silently.
#include <filesystem>
#include <optional>
#include <string_view>

#include "foundation/Value.h"

namespace kit::files {

std::optional<Data> read(const std::filesystem::path& path);

// Writes atomically, creating missing folders; `ownerOnly` makes the file mode 0600.
bool writeAtomically(const std::filesystem::path& path, const Data& bytes, bool ownerOnly = false);

// Renames `path` to "<name>.corrupt-<n>" beside it; returns the new path (empty when it failed).
std::filesystem::path setAside(const std::filesystem::path& path);

}  // namespace kit::files
