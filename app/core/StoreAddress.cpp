/*
 * Hands an address to the system only after its lowercased scheme proves to be https or itms-apps.
 */
#include "core/StoreAddress.h"

#include "foundation/AsciiCase.h"
#include "foundation/URL.h"
#include "ui/Application.h"

bool openStoreAddress(const std::string& address) {
    const auto url = kit::URL::parse(address);
    if (!url) return false;
    const std::string scheme = kit::asciiLowercase(url->scheme());
    return (scheme == "https" || scheme == "itms-apps") && kit::Application::shared().openURL(*url);
}
