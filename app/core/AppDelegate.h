#pragma once
// The application delegate as the request layer reaches it: the maintenance overlay.
// The application shell's full delegate (tabs, overlays, routing) takes this class's place.
#include <memory>
#include <optional>
#include <string>

#include "foundation/Object.h"

class AppDelegate : public kit::Object {
public:
    static std::shared_ptr<AppDelegate> shared();

    void showMaintenanceView(const std::string& endText);
    void removeMaintenanceView();
    const std::optional<std::string>& maintenanceText() const { return maintenanceText_; }

private:
    std::optional<std::string> maintenanceText_;
};
