#include "home/FirstNavigationView.h"

#include "core/AppDelegate.h"
#include "foundation/Bundle.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/Image.h"

namespace {

std::shared_ptr<kit::Button> endButton(kit::Rect frame, const char* titleKey, int tag) {
    auto button = kit::Button::create(kit::ButtonType::Custom, frame);
    button->setBackgroundImage(kit::Image::imageNamed("about_icon_button.png")->stretchableImage(2, 2));
    button->setTitle(kit::Bundle::main().localizedString(titleKey));
    button->setTitleColor(kit::Color::white());
    button->setTag(tag);
    return button;
}

}  // namespace

std::shared_ptr<FirstNavigationView> FirstNavigationView::create(kit::Rect frame) {
    auto guide = std::make_shared<FirstNavigationView>(frame);
    guide->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.7));
    const double y = frame.height() / 2 + 60;
    auto done = endButton(kit::Rect(40, y, 120, 36), "Sign up now", 3);
    done->addTarget(guide, &FirstNavigationView::doneClicked, kit::ControlEventTouchUpInside);
    auto later = endButton(kit::Rect(160, y, 120, 36), "Sign up later", 4);
    later->addTarget(guide, &FirstNavigationView::not_doneClicked, kit::ControlEventTouchUpInside);
    guide->addSubview(done);
    guide->addSubview(later);
    return guide;
}

void FirstNavigationView::doneClicked(kit::Button& /*sender*/) { end(true); }

void FirstNavigationView::not_doneClicked(kit::Button& /*sender*/) { end(false); }

void FirstNavigationView::end(bool signUp) {
    kit::UserDefaults& defaults = kit::UserDefaults::standard();
    defaults.setBool(true, "FirstNavigationRead");
    defaults.synchronize();
    if (auto app = AppDelegate::shared(); app && signUp) app->dispRegistView();
    removeFromSuperview();
}
