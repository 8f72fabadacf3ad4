#pragma once
// A token text of the sign-in and the refresh: pairs "k=v" joined by "&", nothing decoded. A later
// key replaces an earlier one; parts of a piece after a second "=" are dropped, and a piece
// without "=" is skipped.
#include <map>
#include <string>
#include <string_view>

std::map<std::string, std::string> tokenTextPairs(std::string_view tokenText);
