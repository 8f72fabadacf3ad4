#pragma once
// A record's list field, held by reference: the very list its filler handed in, so whoever holds
// the list sees later changes made in place.
#include <memory>
#include <vector>

template <class T>
using UVListOf = std::shared_ptr<std::vector<T>>;  // nullptr is nil
