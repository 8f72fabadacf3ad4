#pragma once
// Alerts without a delegate whose texts are keys of the localized strings.
#include <string>

void showLocalizedAlert(const std::string& title, const std::string& message, const std::string& button);
// "Connection failed." with the failure's own description (not a key) and "OK".
void showConnectionFailedAlert(const std::string& description);
// "Connection failed." asking to check the connection and try again, and "OK".
void showCheckConnectionAlert();
