#pragma once
// The one opener of a store link (a promoted app's own address, or the tracking link found for it),
// whichever screen offers it: only the web store over https, or the store application's own scheme,
// either scheme in any case, is handed to the system; any other address opens nothing.
#include <string>

// Opens `address` with the system when it is a store address; false for any other.
bool openStoreAddress(const std::string& address);
