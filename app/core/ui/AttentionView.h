#pragma once
// The body of the error panel, 320 × 251 points: a title, a detail text and two buttons. Mode 1
// (communication failure) offers Reload and Cancel, mode 2 (the service's error) shows the message,
// translated when it is a key of the strings, with one Close button; any other mode leaves the
// panel as built. The buttons call the host, when one is given.
#include <memory>
#include <string>

#include "ui/View.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

class ErrorAlertHost;
enum class ErrorPanelMode : int;

class AttentionView final : public kit::View {
public:
    explicit AttentionView(kit::Rect frame) : kit::View(frame) {}
    static std::shared_ptr<AttentionView> create(kit::Rect frame);

    void setAlertMode(ErrorPanelMode mode, const std::shared_ptr<ErrorAlertHost>& host, const std::string& message);
    // Whether the buttons call `host` (set by the last setAlertMode).
    bool isHostedBy(const ErrorAlertHost& host) const { return host_.lock().get() == &host; }

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<kit::Button>& reloadButton() const { return reloadButton_; }
    const std::shared_ptr<kit::Button>& closeButton() const { return closeButton_; }

private:
    void build();
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> detailLabel_;
    std::shared_ptr<kit::Button> reloadButton_;
    std::shared_ptr<kit::Button> closeButton_;
    std::weak_ptr<ErrorAlertHost> host_;
};
