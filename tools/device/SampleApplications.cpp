/*
 * Fills the device with sample content at launch: four other applications, each with one URL
 * scheme, and a fixed answer of three promoted entries for the adcrops list controller.
 */
#include "SampleApplications.h"

#include "driver/DeviceSettings.h"
#include "services/AdcropsListController.h"

namespace device {

void setSampleApplications() {
    namespace driver = kit::driver;
    // Installs only when the device lists no applications, so a second call adds nothing.
    if (driver::installedApplications().empty()) {
        driver::installApplication({"Night Radio", {"nightradio"}, {}});
        driver::installApplication({"Puzzle Garden", {"puzzlegarden"}, {}});
        driver::installApplication({"Memo Pad", {"memo"}, {}});
        driver::installApplication({"Sky Map", {"skymap"}, {}});
    }
    // Each entry's store link is built from the same ID as the entry's second field.
    const auto link = [](const char* storeID) { return std::string("https://itunes.apple.com/app/id") + storeID; };
    kit::AdcropsListController::setAnswer(std::vector<kit::AdcropsEntry>{
        {"8001", "100000001", "Tavelin Camera", "https://ad.tavelin.app/icons/8001.png", link("100000001"), 0,
         "Take pictures for your icons."},
        {"8002", "100000002", "Puzzle Garden", "https://ad.tavelin.app/icons/8002.png", link("100000002"), 240,
         "A garden of puzzles."},
        {"8003", "400000001", "Quiz Night", "https://ad.tavelin.app/icons/8003.png", link("400000001"), 0,
         "A quiz every night."},
    });
}

}  // namespace device
