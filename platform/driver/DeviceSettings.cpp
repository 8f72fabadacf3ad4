/*
 * Keeps one list of installed applications for the whole process and tells the platform about it
 * after each install or removal. apply() rebuilds everything from that list each time: it hands
 * Application the union of all URL schemes, and hands DocumentInteractionController, for each
 * document type, the names of the applications that take it. Push types, location fixes and
 * location permission are passed straight on to Application and LocationManager.
 */
#include "driver/DeviceSettings.h"

#include <algorithm>
#include <map>
#include <string>

#include "services/LocationManager.h"
#include "ui/Application.h"
#include "ui/DocumentInteractionController.h"

namespace kit::driver {
namespace {

// A function-local static, so the list exists on first use whatever the order of static
// initialisation; every function here shares it.
std::vector<InstalledApplication>& installed() {
    static std::vector<InstalledApplication> applications;
    return applications;
}

// Tells the platform what the installed applications open.
void apply() {
    // Schemes are appended in installation order, and duplicates are kept. std::map hands the
    // types over in sorted order. For apps A {pdf} and B {pdf, txt} this gives pdf: [A, B] and
    // txt: [B].
    std::vector<std::string> schemes;
    std::map<std::string, std::vector<std::string>> byType;
    for (const auto& app : installed()) {
        schemes.insert(schemes.end(), app.schemes.begin(), app.schemes.end());
        for (const auto& type : app.documentTypes) byType[type].push_back(app.name);
    }
    Application::shared().setInstalledSchemes(std::move(schemes));
    // Cleared before the types are set again, so a type that no remaining application takes gets
    // no list.
    DocumentInteractionController::resetApplications();
    for (auto& [type, names] : byType) DocumentInteractionController::setApplicationsForType(type, std::move(names));
}

// An iterator into installed(), or end() when no application has that name.
auto named(const std::string& name) {
    return std::find_if(installed().begin(), installed().end(), [&name](const auto& app) { return app.name == name; });
}

}  // namespace

Result setPermittedPushTypes(std::uint32_t types) {
    Application::shared().setPermittedRemoteNotificationTypes(types);
    return Result::success();
}

Result giveLocationFix(double latitude, double longitude, double accuracy) {
    // A negative accuracy is refused before LocationManager sees it; otherwise deliverFix decides
    // whether the place is taken.
    if (accuracy < 0 || !LocationManager::deliverFix({latitude, longitude, accuracy}))
        return Result::failure("no place on the earth: " + std::to_string(latitude) + ", " + std::to_string(longitude));
    return Result::success();
}

Result setLocationAllowed(bool allowed) {
    LocationManager::setAuthorizationStatus(allowed ? LocationAuthorizationStatus::Authorized
                                                    : LocationAuthorizationStatus::Denied);
    return Result::success();
}

Result installApplication(InstalledApplication application) {
    if (application.name.empty()) return Result::failure("an application needs a name");
    // A name already installed is overwritten where it stands, so its schemes and name keep their
    // place in apply()'s order.
    if (auto it = named(application.name); it != installed().end()) {
        *it = std::move(application);
    } else {
        installed().push_back(std::move(application));
    }
    apply();
    return Result::success();
}

Result removeApplication(const std::string& name) {
    auto it = named(name);
    if (it == installed().end()) return Result::failure("no application \"" + name + "\" is installed");
    installed().erase(it);
    apply();
    return Result::success();
}

const std::vector<InstalledApplication>& installedApplications() { return installed(); }

// Empties the list without calling apply().
void resetInstalledApplications() { installed().clear(); }

}  // namespace kit::driver
