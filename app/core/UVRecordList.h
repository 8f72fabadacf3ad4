#pragma once
// A list of records, held by reference like every record list (UVListOf.h).
#include <memory>
#include <vector>

template <class R>
using UVRecordList = std::shared_ptr<std::vector<std::shared_ptr<R>>>;  // UVListOf<std::shared_ptr<R>>
