#pragma once
// A screen that shows the application's error panel (AppDelegate::errorAlertViewHidden) is its
// host: the panel's buttons call these with the tapped button. Reload sends the failed request
// again; close dismisses the panel. The panel never hides itself.
namespace kit {
class Button;
}

// What the panel says: nothing (hidden), "Communication failed." with Reload and Cancel, or the
// service's message with Close.
enum class ErrorPanelMode : int { None = 0, ConnectionFailed = 1, ServiceMessage = 2 };

class ErrorAlertHost {
public:
    virtual ~ErrorAlertHost() = default;
    virtual void Push_ErrorAlertReloadButton(kit::Button& sender) = 0;
    virtual void Push_ErrorAlertCloseButton(kit::Button& sender) = 0;
};
