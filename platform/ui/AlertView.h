#pragma once
// An alert: a title, a message and buttons, shown over everything on the key window until a button
// ends it. With a cancel button it is index 0 and the other buttons follow from 1; without one
// the others count from 0. The delegate (weak, may be none) hears of a pressed button through
// alertViewClickedButtonAtIndex, then will and did dismiss; a dismissal in code
// (dismissWithClickedButtonIndex) tells only will and did dismiss. An alert is a view, so a
// screen may add a text field inside it and move it with a transform; the driver types into the
// fields of the front alert. AlertView::shownAlerts() lists the alerts on screen, the front-most last.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/ChoiceView.h"

namespace kit {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView& /*alert*/, int /*buttonIndex*/) {}
    virtual void alertViewWillDismissWithButtonIndex(AlertView& /*alert*/, int /*buttonIndex*/) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView& /*alert*/, int /*buttonIndex*/) {}
};

class AlertView : public ChoiceView {
public:
    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);
    static std::shared_ptr<AlertView> create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate = {},
                                             std::optional<std::string> cancelButtonTitle = std::nullopt,
                                             const std::vector<std::string>& otherButtonTitles = {});

    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Centres the alert on the key window (when there is one) and puts it on the shown list; a text
    // field laid into it takes the keyboard.
    void show();

    static std::vector<std::shared_ptr<AlertView>> shownAlerts();

    void describe(Dict& out) const override;  // adds "message"

private:
    void clickedButtonAtIndex(int index) override;
    void willDismissWithButtonIndex(int index) override;
    void didDismissWithButtonIndex(int index) override;

    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
};

}  // namespace kit
