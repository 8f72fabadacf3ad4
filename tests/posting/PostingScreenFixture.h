#pragma once
// The posting screens pushed on the Top tab of the application launched against the local service.
#include "AppScreenFixture.h"

namespace postingtest {

inline constexpr int kDemo = 1;     // "standard", owns icons 6, 12, 18...
inline constexpr int kBen = 3;      // "beginner"
inline constexpr int kChika = 4;    // "wait"
inline constexpr int kDan = 5;      // "premium"

using PostingScreenTest = servicetest::AppScreenTest;

}  // namespace postingtest
