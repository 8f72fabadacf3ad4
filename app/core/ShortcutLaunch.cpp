/*
 * Builds and checks the timestamp keys of shortcut launches, and the link that carries one.
 */
#include "core/ShortcutLaunch.h"

#include <algorithm>
#include <cctype>

#include "foundation/DateFormatter.h"
#include "foundation/UserDefaults.h"

bool isShortcutKey(const std::string& key) {
    return key.size() == 14 && std::ranges::all_of(key, [](unsigned char c) { return std::isdigit(c); });
}

std::string shortcutLaunchKey(kit::Date date) {
    kit::DateFormatter formatter("yyyyMMddHHmmss");
    // The fixed POSIX locale keeps the output in ASCII digits, matching isShortcutKey's test.
    formatter.setLocale("en_US_POSIX");
    return formatter.stringFromDate(date);
}

std::string freeShortcutLaunchKey(kit::Date date, const kit::UserDefaults& defaults) {
    std::string key = shortcutLaunchKey(date);
    // Steps one second at a time until the key's default is null.
    while (!defaults.objectForKey(key).isNull()) {
        date = date.addingTimeInterval(1);
        key = shortcutLaunchKey(date);
    }
    return key;
}

std::string shortcutStartingLink(const std::string& key) { return "tavelin://tavelin/starting?key=" + key; }
