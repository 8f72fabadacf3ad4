/*
 * Opens only tel, mailto and sms addresses, lowercasing the scheme first. The system is asked only
 * after the scheme matches.
 */
#include "core/ContactAddress.h"

#include <set>
#include <string>

#include "foundation/AsciiCase.h"
#include "ui/Application.h"

bool openContactAddress(const kit::URL& url) {
    static const std::set<std::string> schemes{"tel", "mailto", "sms"};
    return schemes.contains(kit::asciiLowercase(url.scheme())) && kit::Application::shared().openURL(url);
}
