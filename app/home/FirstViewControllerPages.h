#pragma once
// What differs between the home screen's three pages, for its own files.
#include "home/FirstViewController.h"

struct FirstViewController::PageSpec {
    const char* path;         // the top-contents request
    const char* searchTitle;  // localized key of the search section's title and field caption
    const char* adHeader;     // ad pages, after the ad-page base address
    const char* adFooter;
};
