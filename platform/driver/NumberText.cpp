/*
 * Prints a point value for the dumps: whole numbers below 1e15 as integers, any other value to two
 * decimals with trailing zeros and a bare point dropped, so 2.50 becomes "2.5".
 */
#include "driver/NumberText.h"

#include <cmath>
#include <cstdio>

namespace kit::driver {

std::string numberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[352];  // the widest double printed with two decimals
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        // Runs only when a point is present, so the zeros of "100" are kept; "3.00" goes to "3."
        // and then to "3".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.')) text.pop_back();
    }
    return text;
}

}  // namespace kit::driver
