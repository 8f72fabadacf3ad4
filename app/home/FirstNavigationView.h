#pragma once
// The first-launch guide, laid over the whole window until the user ends it. Ending it, with or
// without signing up at once, stores "FirstNavigationRead" YES, so it never shows again.
// A stand-in until the guide's pages are built: the dimmed cover and its two ending buttons.
#include <memory>

#include "ui/View.h"

namespace kit {
class Button;
}

class FirstNavigationView final : public kit::View {
public:
    explicit FirstNavigationView(kit::Rect frame) : kit::View(frame) {}
    static std::shared_ptr<FirstNavigationView> create(kit::Rect frame);

    void doneClicked(kit::Button& sender);      // "Sign up now": the guide ends, the sign-up screen shows
    void not_doneClicked(kit::Button& sender);  // "Sign up later": the guide ends

private:
    void end(bool signUp);
};
