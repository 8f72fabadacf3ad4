#pragma once
// Whether an address taken from a web page may be handed to the system as a store link: the web
// store over https, or the store application's own scheme.
#include <string>

bool isStoreAddress(const std::string& address);
