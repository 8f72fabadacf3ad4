#pragma once
// The values the application registers in the user defaults at start-up. Registered values answer
// only while nothing is stored under their key, so registering never changes what was stored.
// Flags are the texts "YES" and "NO", numbers decimal texts; the list dates are 1970-01-01 UTC.
#include "foundation/Value.h"

kit::Dict registeredDefaults();
