#pragma once
// Settings of the device that the person changes outside the application: which push alert types
// it may show, where the device is and whether applications may know it, and which other
// applications are installed, each with the URL schemes it opens
// (Application::canOpenURL) and the document types it takes from the Open-in menu
// (DocumentInteractionController). Installing an application of a name already installed
// replaces it.
#include <cstdint>
#include <string>
#include <vector>

#include "driver/Result.h"

namespace kit::driver {

struct InstalledApplication {
    std::string name;
    std::vector<std::string> schemes;
    std::vector<std::string> documentTypes;  // UTIs, e.g. "com.instagram.exclusivegram"
};

// A mask of RemoteNotificationType values.
Result setPermittedPushTypes(std::uint32_t types);

// The device's location service gets a fix (metres of accuracy); a place off the earth is refused.
Result giveLocationFix(double latitude, double longitude, double accuracy);
Result setLocationAllowed(bool allowed);

Result installApplication(InstalledApplication application);
Result removeApplication(const std::string& name);
const std::vector<InstalledApplication>& installedApplications();
void resetInstalledApplications();  // none installed

}  // namespace kit::driver
