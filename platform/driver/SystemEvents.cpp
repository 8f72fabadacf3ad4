/*
 * Delivers system events to the shared Application and reports each as a Result. The background
 * and foreground calls check the application state first, so each fails instead of repeating a
 * transition it is already in.
 */
#include "driver/SystemEvents.h"

#include "foundation/URL.h"
#include "ui/Application.h"

namespace kit::driver {

Result openURL(std::string_view text, const std::string& sourceApplication) {
    const auto url = URL::parse(text);
    // A text that does not parse is named in the failure as it was given.
    if (!url) return Result::failure("not a URL: \"" + std::string(text) + "\"");
    // When the application does not open the URL, the failure names the URL as parsed.
    if (!Application::shared().deliverURL(*url, sourceApplication))
        return Result::failure("the application did not open " + url->absoluteString());
    return Result::success();
}

Result deliverPush(const Dict& payload) {
    Application::shared().deliverRemoteNotification(payload);
    return Result::success();
}

Result enterBackground() {
    auto& app = Application::shared();
    if (app.applicationState() == ApplicationState::Background)
        return Result::failure("the application is already in the background");
    app.enterBackground();
    return Result::success();
}

Result enterForeground() {
    auto& app = Application::shared();
    if (app.applicationState() != ApplicationState::Background)
        return Result::failure("the application is not in the background");
    app.enterForeground();
    return Result::success();
}

Result memoryWarning() {
    Application::shared().simulateMemoryWarning();
    return Result::success();
}

}  // namespace kit::driver
