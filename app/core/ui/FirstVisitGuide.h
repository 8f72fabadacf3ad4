#pragma once
// A screen's first-visit guide: a dimmed cover over the screen with a text and a "Close" button.
// It shows on an appearance while the screen's user-defaults key reads NO and "Login_Status" YES;
// closing it stores the key YES, so that no screen of that key shows it again.
#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/View.h"

class FirstVisitGuide final {
public:
    // Made hidden over `bounds`; the close button calls `close` of `screen`, which calls close().
    template <class T>
    std::shared_ptr<kit::View> make(kit::Rect bounds, std::string key, const std::string& text,
                                     const std::shared_ptr<T>& screen, void (T::*close)(kit::Button&)) {
        auto button = build(bounds, std::move(key), text);
        button->addTarget(screen, close, kit::ControlEventTouchUpInside);
        return view_;
    }
    void showIfUnread();
    void close();

    const std::shared_ptr<kit::View>& view() const { return view_; }

private:
    std::shared_ptr<kit::Button> build(kit::Rect bounds, std::string key, const std::string& text);

    std::string key_;
    std::shared_ptr<kit::View> view_;
};
