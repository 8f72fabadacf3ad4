// Push payloads, as the platform hands them over while the application is in the background:
// the bytes are the payload's JSON, and a dictionary goes to didReceiveRemoteNotification of the
// launched application. Whatever its "aps", "alert", "loc-key" and "loc-args", routing opens at
// most one screen.
#include "FuzzSupport.h"
#include "HeadlessApp.h"
#include "LinkChecks.h"
#include "core/AppDelegate.h"
#include "foundation/Json.h"
#include "ui/Application.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::checkLeaksAtExit(argc, argv);
    fuzz::launchApplication();
    kit::Application::shared().enterBackground();
    fuzz::settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kit::Value payload = kit::json::parse(fuzz::text(data, size));
    const kit::Dict* userInfo = payload.asDict();
    if (!userInfo) return 0;
    const fuzz::LinkOutcome outcome(fuzz::topNavigation());
    kit::Application::shared().deliverRemoteNotification(*userInfo);
    FUZZ_CHECK(outcome.holds());
    fuzz::settle();
    return 0;
}
