#pragma once
// A guide laid over a screen: a dimming cover holding an opaque panel, so that nothing of the
// screen shows through, with the guide's text, the one Close button every guide has, and any
// buttons of the screen's own below it. A first-visit guide has the screen's user-defaults key:
// it shows on an appearance while the key reads NO (for a guide to members, while "Login_Status"
// reads YES too), and closing it stores the key YES, so that no screen of that key shows it again.
// A guide without a key shows when the screen asks (show()).
#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/View.h"

class FirstVisitGuide final {
public:
    enum class Readers { Members, Everyone };

    // Made hidden over `bounds`; the close button calls `close` of `screen`, which calls close().
    template <class T>
    std::shared_ptr<kit::View> make(kit::Rect bounds, std::string key, const std::string& text,
                                     const std::shared_ptr<T>& screen, void (T::*close)(kit::Button&),
                                     Readers readers = Readers::Members) {
        build(bounds, std::move(key), text, readers);
        closeButton_->addTarget(screen, close, kit::ControlEventTouchUpInside);
        return view_;
    }
    // A button of the screen's own, below the ones before it.
    template <class T>
    std::shared_ptr<kit::Button> addButton(const std::string& title, const std::shared_ptr<T>& screen,
                                           void (T::*action)(kit::Button&)) {
        auto button = newButton(title);
        button->addTarget(screen, action, kit::ControlEventTouchUpInside);
        return button;
    }

    // Shows or hides a button of the screen's own; the buttons shown are laid out again one
    // under another, a hidden one leaving no gap.
    void setButtonShown(kit::Button& button, bool shown);

    void showIfUnread();
    void show();
    void close();

    const std::shared_ptr<kit::View>& view() const { return view_; }
    const std::shared_ptr<kit::Label>& label() const { return label_; }

private:
    void build(kit::Rect bounds, std::string key, const std::string& text, Readers readers);
    std::shared_ptr<kit::Button> newButton(const std::string& title);
    void layOut();  // the text, then the buttons shown, one under another; the panel's height follows

    std::string key_;
    Readers readers_ = Readers::Members;
    std::shared_ptr<kit::View> view_;
    std::shared_ptr<kit::View> panel_;
    std::shared_ptr<kit::Label> label_;
    std::shared_ptr<kit::Button> closeButton_;
};
