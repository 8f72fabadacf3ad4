#pragma once
// A number of points as the screen's dumps print it: a whole number plainly, any other with at most
// two decimals, trailing zeros dropped ("12", "0.5", "-3.25").
#include <string>

namespace kit::driver {

std::string numberText(double value);

}  // namespace kit::driver
