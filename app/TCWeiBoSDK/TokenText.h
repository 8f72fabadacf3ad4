#pragma once
// A token text of the sign-in and the refresh: pairs "k=v" joined by "&", read by the one form
// reader with nothing decoded: parts of a piece after a second "=" are dropped, and a piece without
// "=" is skipped. A text that names a key twice reads as no pairs: nothing of it is taken.
#include <string_view>

#include "foundation/FormReply.h"

kit::FormReply tokenTextPairs(std::string_view tokenText);
