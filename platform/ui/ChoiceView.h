#pragma once
// The common part of alerts and action sheets: a view with a title and titled buttons that stays on
// a process-wide list of shown choices until one of its buttons ends it. Buttons are counted from 0
// in the order they are listed; -1 means none.
// Pressing a button (what a person does, and what the driver's pressButton() does) takes the view
// off the list and out of its superview, then tells the delegate clicked, will dismiss and did
// dismiss, in that order. dismissWithClickedButtonIndex() (the code closing it) tells only will and
// did dismiss, as the platform does. Pressing or dismissing a choice that is not shown does nothing.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/View.h"

namespace kit {

class ChoiceView : public View {
public:
    explicit ChoiceView(std::string title);

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    int addButtonWithTitle(std::string title);  // the new button's index
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    std::string buttonTitleAtIndex(int index) const;  // "" out of range
    int cancelButtonIndex() const { return cancelButtonIndex_; }
    void setCancelButtonIndex(int index) { cancelButtonIndex_ = index; }

    bool isVisible() const;
    // The driver's press; false when the choice is not shown or there is no such button.
    bool pressButton(int index);
    bool pressButton(std::string_view title);  // the first button with this title
    void dismissWithClickedButtonIndex(int index, bool animated);

    // The alerts and sheets (of type T) on screen, the front-most last.
    template <class T = ChoiceView>
    static std::vector<std::shared_ptr<T>> shown() {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& choice : showing())
            if (auto typed = std::dynamic_pointer_cast<T>(choice)) found.push_back(std::move(typed));
        return found;
    }
    static void resetShown();  // for tests: forgets them all without telling anyone

    void describe(Dict& out) const override;  // "title", "buttons"

protected:
    // Puts the choice on the list, and into `host` when there is one.
    void present(const std::shared_ptr<View>& host);

    virtual void clickedButtonAtIndex(int index) = 0;
    virtual void willDismissWithButtonIndex(int index) = 0;
    virtual void didDismissWithButtonIndex(int index) = 0;

private:
    static std::vector<std::shared_ptr<ChoiceView>>& showing();
    bool takeOffScreen();

    std::string title_;
    std::vector<std::string> buttons_;
    int cancelButtonIndex_ = -1;
};

}  // namespace kit
