#pragma once
// What the system does to the application (kit::Application): another application opens a URL in
// it, a push payload arrives, the person leaves it for the home screen and comes back, the
// system runs low on memory.
#include <string>
#include <string_view>

#include "driver/Result.h"
#include "foundation/Value.h"

namespace kit::driver {

// Fails for a text that is not a URL and when the application's delegate does not open it.
Result openURL(std::string_view url, const std::string& sourceApplication = "com.apple.mobilesafari");
Result deliverPush(const Dict& payload);
Result enterBackground();  // fails when already in the background
Result enterForeground();  // fails unless in the background
Result memoryWarning();

}  // namespace kit::driver
