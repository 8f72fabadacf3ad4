#pragma once
// What the model records hold besides 32-bit numbers, all at once: text that may be nil, and lists
// held by reference. Include the one header a file needs instead.
#include "core/UVListOf.h"
#include "core/UVRecordList.h"
#include "core/UVReplyList.h"
#include "core/UVText.h"
