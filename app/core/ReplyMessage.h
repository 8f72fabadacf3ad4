#pragma once
// The lines of a reply's "message" joined with "\n" (what the error panel and alerts show).
#include <string>

#include "foundation/Value.h"

std::string replyMessageText(const kit::Dict& reply);
