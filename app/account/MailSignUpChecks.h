#pragma once
// The checks of the mail sign-up forms, in their order: every field filled, the repeated entry
// matching, the address's format, a password of 6 characters or more. The message of the first
// that fails, or nullptr. Passwords are at most 15 characters, refused whole beyond.
#include <initializer_list>
#include <string_view>

#include "ui/TextUnits.h"

inline constexpr std::size_t kLongestSignUpPassword = 15;

const char* mailSignUpProblem(std::initializer_list<std::string_view> fields, bool repeatedMatches,
                              const char* mismatchMessage, std::string_view mail, std::string_view password);
bool acceptsPasswordEdit(std::string_view text, kit::TextRange range, std::string_view replacement);
