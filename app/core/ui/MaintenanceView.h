#pragma once
// The view laid over the whole window while the service is in maintenance: a notice, the time the
// maintenance ends (timeLabel) and a button to ask the service again (retryButton, wired by the
// application delegate).
#include <memory>

#include "ui/View.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

class MaintenanceView final : public kit::View {
public:
    explicit MaintenanceView(kit::Rect frame) : kit::View(frame) {}
    static std::shared_ptr<MaintenanceView> create(kit::Rect frame);

    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Button>& retryButton() const { return retryButton_; }

private:
    void build();
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Button> retryButton_;
};
