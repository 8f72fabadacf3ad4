#pragma once
// A list field of reply objects or values, as the reply gives them, held by reference like every
// record list (UVListOf.h).
#include <memory>
#include <vector>

#include "foundation/Value.h"

using UVReplyList = std::shared_ptr<std::vector<kit::Value>>;  // UVListOf<kit::Value>; nullptr is nil
