#pragma once
// The install identifier sent as "uuid" with every request: a random UUID in its 36-character
// text form, made on first use and kept in the keychain so every later launch sends the same.
#include <string>

std::string installIdentifier();
