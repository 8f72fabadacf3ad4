#pragma once
// A new random (version 4) UUID in its 36-character text form, upper-case hex; "" when the system
// has no randomness to give.
#include <string>

std::string newUUIDText();
