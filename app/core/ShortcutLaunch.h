#pragma once
// The launch links of address shortcuts. A shortcut to a call, a mail or a message opens the
// application through "tavelin://tavelin/starting?key=<key>"; the key, the moment the shortcut was
// made as "yyyyMMddHHmmss" (Gregorian calendar, device time zone), names the user default that
// holds the target address.
#include <string>

#include "foundation/Date.h"

namespace kit {
class UserDefaults;
}

bool isShortcutKey(const std::string& key);
std::string shortcutLaunchKey(kit::Date date);
// The key of `date`, or of the first second after it whose key holds no stored target yet: two
// shortcuts made within one second never share a key.
std::string freeShortcutLaunchKey(kit::Date date, const kit::UserDefaults& defaults);
std::string shortcutStartingLink(const std::string& key);
