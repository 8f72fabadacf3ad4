// The application's own links, as a web page, another application or a home-screen shortcut
// opens them: a text that parses as a URL goes to the launched application's applicationOpenURL.
// A tavelin link is never answered YES, opens at most one screen, and opens only the stored
// shortcut targets that are a call, a mail, a message or a web address.
#include "FuzzSupport.h"
#include "HeadlessApp.h"
#include "LinkChecks.h"
#include "foundation/AsciiCase.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::checkLeaksAtExit(argc, argv);
    fuzz::launchApplication();
    // Shortcut targets as the shortcut screens store them, under the time they were made, and a
    // stored setting that is not one.
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString("tel:0312345678", "20240101120000");
    defaults.setString("https://www.tavelin.app/shortcut/1", "20240101120001");
    defaults.setString("javascript:alert(1)", "20240101120002");
    defaults.setString("7", "User_ID");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto url = kit::URL::parse(fuzz::text(data, size));
    if (!url) return 0;
    const fuzz::LinkOutcome outcome(fuzz::topNavigation());
    const bool answer = kit::Application::shared().deliverURL(*url);
    FUZZ_CHECK(kit::asciiLowercase(url->scheme()) != "tavelin" || !answer);
    FUZZ_CHECK(outcome.holds());
    fuzz::settle();
    return 0;
}
