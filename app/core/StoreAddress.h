#pragma once
// Whether an address may be handed to the system as a store link (a promoted app's own address,
// or the tracking link found for it): the web store over https, or the store application's own
// scheme, either scheme in any case. No other address is opened for a store link.
#include <string>

bool isStoreAddress(const std::string& address);
