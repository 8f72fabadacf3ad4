#pragma once
// Archives a Value to bytes and back, exactly: every type is kept (the text "1" stays a text, an
// integer stays an integer, a date stays a date). Bytes that are corrupt, truncated or of another
// format unarchive to nothing. Image handles and errors are not archivable.
#include <optional>

#include "foundation/Value.h"

namespace kit::KeyedArchive {

// Empty data when the value holds something that cannot be archived.
Data archive(const Value& value);
std::optional<Value> unarchive(const Data& bytes);

}  // namespace kit::KeyedArchive
