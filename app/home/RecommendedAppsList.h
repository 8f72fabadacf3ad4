#pragma once
// The recommended-apps list for the user's first preferred language: the Japanese list for "ja",
// the other list for every other language.
#include <memory>

namespace kit {
class ViewController;
}

std::shared_ptr<kit::ViewController> makeRecommendedAppsList();
