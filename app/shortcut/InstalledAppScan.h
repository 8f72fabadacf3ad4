#pragma once
// The search for installed apps: for each app of the service's list, in order, its schemes in
// order are written "<scheme>:" and asked of the platform (canOpenURL) until one opens; the app is
// then found under that address. "http:", "https:", "mailto:", "FTP:", "feed:", "tel:" and every
// address beginning with "http://" are skipped unasked (compared exactly, case included). The scan
// works on plain copies, so it may run on a worker thread; it reads nothing else of the screen.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Value.h"

struct ScanApp {
    std::int64_t id = 0;
    std::string name;
    std::string image;
    std::vector<std::string> schemes;
};

struct FoundApp {
    std::int64_t id = 0;
    std::string name;
    std::string image;
    std::string scheme;  // "<scheme>:"
};

bool isSkippedScheme(std::string_view address);

// The apps of a downloaded list's `lists` with a record id under "store_id", one per id, with their
// "sheme" values (text ones only).
std::vector<ScanApp> scanAppsFromLists(const kit::Value& lists);

struct InstalledAppScan {
    // Asked before each app; false ends the scan, which then gives nothing.
    std::function<bool()> goesOn;
    // After each skipped or unanswered scheme: the index of the app over the number of apps.
    std::function<void(double)> progress;

    // The found apps, or nothing when the scan was ended.
    std::optional<std::vector<FoundApp>> run(const std::vector<ScanApp>& apps) const;
};

// The found-apps cache dictionary of the found apps ("name", "scheme", "image", "id").
kit::Dict foundAppsDictionary(const std::vector<FoundApp>& found);
