#pragma once
// What the model records hold besides 32-bit numbers: text that may be nil, and lists held by
// reference (a list field is the very list its filler handed in, so whoever holds the list sees
// later changes made in place).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Value.h"

using UVText = std::optional<std::string>;  // nullopt is nil

template <class T>
using UVListOf = std::shared_ptr<std::vector<T>>;  // nullptr is nil

using UVReplyList = UVListOf<kit::Value>;  // reply objects or values, as the reply gives them

template <class R>
using UVRecordList = UVListOf<std::shared_ptr<R>>;
