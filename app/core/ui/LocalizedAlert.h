#pragma once
// An alert without a delegate whose title, message and button are keys of the localized strings.
#include <string>

void showLocalizedAlert(const std::string& title, const std::string& message, const std::string& button);
