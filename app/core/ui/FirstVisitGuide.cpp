#include "core/ui/FirstVisitGuide.h"

#include "core/Localized.h"
#include "foundation/UserDefaults.h"
#include "ui/Label.h"

namespace {

// The guide's cover, a class of its own so that the driver names it.
class FirstVisitGuideView final : public kit::View {
public:
    using View::View;
};

}  // namespace

std::shared_ptr<kit::Button> FirstVisitGuide::build(kit::Rect bounds, std::string key, const std::string& text) {
    key_ = std::move(key);
    view_ = std::make_shared<FirstVisitGuideView>(bounds);
    view_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    view_->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.4));
    view_->setHidden(true);
    auto guide = kit::Label::create(kit::Rect(20, 120, 280, 120), text);
    guide->setNumberOfLines(0);
    guide->setTextColor(kit::Color::white());
    auto close = kit::Button::create(kit::ButtonType::Custom, kit::Rect(110, 260, 100, 40));
    close->setTitle(localized("Close"));
    view_->addSubview(guide);
    view_->addSubview(close);
    return close;
}

void FirstVisitGuide::showIfUnread() {
    auto& defaults = kit::UserDefaults::standard();
    if (!defaults.boolForKey(key_) && defaults.boolForKey("Login_Status")) view_->setHidden(false);
}

void FirstVisitGuide::close() {
    view_->setHidden(true);
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(true, key_);
    defaults.synchronize();
}
