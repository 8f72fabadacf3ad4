#pragma once
// The recommended-apps list for the user's first preferred language: the Japanese list for "ja",
// the other list for every other language. Opened from the app-search page, it has a back button.
#include <memory>

namespace kit {
class ViewController;
}

std::shared_ptr<kit::ViewController> makeRecommendedAppsList(bool isFromWebView = false);
