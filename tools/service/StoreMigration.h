#pragma once
// The service's tables, and how a file the service made before is brought to them. A file of
// other tables (an older version of the service) is set aside whole and a fresh one made; one made
// before a column, an index or a trigger was added gets it, the column filled from the file's
// data; one made when ids could be given again is first copied aside as it was, then has its
// tables made again in place with their rows, giving no id that was or is named, and its posted
// pictures named afresh by the step handed in, once.
#include <filesystem>

#include "Store.h"

namespace service {

// Whether the file holds tables of another version than this one's and none this one migrates.
bool holdsOtherSchema(Store& store);
// Moves the file (and what its log left) to the first free "<file>.old-N", so nothing is lost.
void setAsideOtherSchema(const std::filesystem::path& file);
// Brings the tables of `store`, opened on `file` with nothing else writing it, to this version's
// in one transaction; a file whose tables are made again is first copied to the first free
// "<file>.version-<its version>-N" (its log beside the copy when the log holds part of it), and
// is refused when `renamePostedPictures` is empty. Throws StoreError, the file left as it was.
void migrateTables(Store& store, const std::filesystem::path& file, const MigrationStep& renamePostedPictures);

}  // namespace service
