#pragma once
// The text of a refused reply: its "message" lines joined with "\n" ("" when there are none).
#include <string>

#include "foundation/Value.h"

std::string replyMessageText(const kit::Dict& reply);
