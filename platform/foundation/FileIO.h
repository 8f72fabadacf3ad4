#pragma once
// The one way stored state reaches the disk: whole-file reads, atomic writes (temporary file in the
// same folder, then rename), setting a damaged file aside under a new name so that it is never
// overwritten silently, and the folders that hold them. Nothing here throws: a path of the wrong
// kind (a folder where a file belongs, a file where a folder belongs) or any other failure is the
// usual outcome of the call: a read gives nothing, a write or a folder gives false.
#include <filesystem>
#include <optional>
#include <string_view>

#include "foundation/Value.h"

namespace kit::files {

enum class Kind { Missing, File, Folder, Other };

// What is at `path`, links followed. Missing also when a folder on the way is none; Other for
// anything else, or when it cannot be told.
Kind kindOf(const std::filesystem::path& path);

// The bytes of a regular file; nothing when it is missing, not a regular file or unreadable.
std::optional<Data> read(const std::filesystem::path& path);

// Whether an atomic write also waits for the bytes to reach the disk. A cache, where a file lost
// in a crash is only a miss, needs the replacement in one step but not the wait.
enum class Durability { Synced, Unsynced };

// Writes atomically, creating missing folders; `ownerOnly` makes the file mode 0600.
bool writeAtomically(const std::filesystem::path& path, const Data& bytes, bool ownerOnly = false,
                     Durability durability = Durability::Synced);

// Renames `path` to "<name>.corrupt-<n>" beside it; returns the new path (empty when it failed).
std::filesystem::path setAside(const std::filesystem::path& path);

// Makes the folder and those above it when missing; true when `path` is a folder now.
bool makeFolders(const std::filesystem::path& path);

// When group or others have any right, sets a folder to mode 0700 and anything else to 0600; true
// when only the owner has rights now, or when nothing is there.
bool restrictToOwner(const std::filesystem::path& path);

// Removes a file; true when nothing is left at `path`. A folder is left alone.
bool remove(const std::filesystem::path& path);

}  // namespace kit::files
