#pragma once
// The posting screens pushed on the Top tab of the application launched against the local service.
#include "AppScreenFixture.h"

namespace postingtest {

using PostingScreenTest = servicetest::AppScreenTest;

}  // namespace postingtest
