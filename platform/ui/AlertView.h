#pragma once
// An alert: a title, a message and buttons, shown over everything on the key window until a button
// ends it. With a cancel button it is index 0 and the other buttons follow from 1; without one
// the others count from 0. The delegate (weak, may be none) hears of a pressed button through
// alertViewClickedButtonAtIndex, then will and did dismiss; a dismissal in code
// (dismissWithClickedButtonIndex) tells only will and did dismiss. An alert is a view, so a
// screen may add a text field inside it and move it with a transform; the driver types into the
// fields of the front alert. AlertView::shownAlerts() lists the alerts on screen, the front-most last.
// Shown, an alert is as tall as its message needs, at most the height it has room for, and lies in
// the middle of that room whatever its translation: the screen, or, while the keyboard is up or
// the alert holds a text field (which takes the keyboard), the screen below the status bar and
// above the keyboard. A message taller than that scrolls in its place.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/ChoiceView.h"

namespace kit {

class AlertView;
class ScrollView;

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

    // Sizes the alert to its message and centres it on the key window (when there is one), above
    // the keyboard while it is up or the alert holds a text field, and puts it on the shown list;
    // the field takes the keyboard.
    void show();

    // Where the message and each button lie in the alert.
    Rect messageFrame() const;
    Rect buttonFrame(int index) const;
    // The message's scroller when the message is taller than its place (its label is the
    // scroller's subview), else none.
    const std::shared_ptr<ScrollView>& messageScroller() const { return messageScroller_; }

    static std::vector<std::shared_ptr<AlertView>> shownAlerts();

    void describe(Dict& out) const override;  // adds "message"

private:
    void clickedButtonAtIndex(int index) override;
    void willDismissWithButtonIndex(int index) override;
    void didDismissWithButtonIndex(int index) override;

    double buttonsTop() const;

    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::shared_ptr<ScrollView> messageScroller_;
};

}  // namespace kit
