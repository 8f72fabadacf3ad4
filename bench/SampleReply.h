#pragma once
// A service reply of about 64 KB: {status, message, result: [items...]}.
#include "foundation/Value.h"

kit::Value sampleReply();
