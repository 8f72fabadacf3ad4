#pragma once
// The one opener of a store link (a promoted app's own address, the tracking link found for it, or
// the application's own store page), whichever screen offers it: any https address, since a
// tracking link passes through the ad network's own hosts before the store, or the store
// application's own scheme ("itms-apps"), either scheme in any case, is handed to the system; any
// other address opens nothing.
#include <string>

// Opens `address` with the system when it is a store address; false for any other.
bool openStoreAddress(const std::string& address);
