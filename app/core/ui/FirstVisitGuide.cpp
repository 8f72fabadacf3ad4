/*
 * Builds and drives the guide cover: build() makes the hidden cover, the panel, the text label and
 * the Close button. Every button goes through newButton(), which runs layOut() again so that the
 * panel grows to fit. showIfUnread() reads the guide's user-defaults key, and close() stores it.
 */
#include "core/ui/FirstVisitGuide.h"

#include "core/Localized.h"
#include "foundation/UserDefaults.h"

namespace {

// The guide's cover, a class of its own so that the driver names it.
class FirstVisitGuideView final : public kit::View {
public:
    using View::View;
};

constexpr kit::Rect kPanel(15, 80, 290, 0);  // its height follows what it holds
constexpr double kPadding = 15;
constexpr double kButtonHeight = 40;
constexpr double kTextHeight = 300;  // at most

}  // namespace

void FirstVisitGuide::build(kit::Rect bounds, std::string key, const std::string& text, Readers readers) {
    key_ = std::move(key);
    readers_ = readers;
    view_ = std::make_shared<FirstVisitGuideView>(bounds);
    view_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    view_->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.6));
    view_->setHidden(true);
    panel_ = kit::View::create(kPanel);
    panel_->setBackgroundColor(kit::Color::rgb255(40, 40, 48));
    view_->addSubview(panel_);
    // The text and every button are 260 wide: the panel's 290 less 15 on each side.
    const double width = kPanel.width() - 2 * kPadding;
    label_ = kit::Label::create(kit::Rect(kPadding, kPadding, width, kTextHeight), text);
    label_->setNumberOfLines(0);
    label_->setTextColor(kit::Color::white());
    label_->setBackgroundColor(kit::Color::clear());
    // The label is made 300 high, then shrunk to the height its text needs within 260 × 300, so
    // the buttons start right under the text.
    label_->setFrame(kit::Rect(kPadding, kPadding, width, label_->sizeThatFits({width, kTextHeight}).height));
    panel_->addSubview(label_);
    // newButton() runs layOut(), so the panel already fits the text and Close when build()
    // returns; make() wires Close's target afterwards.
    closeButton_ = newButton(localized("Close"));
}

std::shared_ptr<kit::Button> FirstVisitGuide::newButton(const std::string& title) {
    auto button = kit::Button::create(kit::ButtonType::RoundedRect,
                                      kit::Rect(kPadding, 0, kPanel.width() - 2 * kPadding, kButtonHeight));
    button->setTitle(title);
    panel_->addSubview(button);
    layOut();
    return button;
}

void FirstVisitGuide::setButtonShown(kit::Button& button, bool shown) {
    button.setHidden(!shown);
    layOut();
}

void FirstVisitGuide::layOut() {
    // Example: a 100-high label ends at 115, so Close goes to y 130 and ends at 170, and the panel
    // becomes 185 high. Buttons stack in the order they were added.
    double bottom = label_->frame().maxY();
    for (const auto& view : panel_->subviews()) {
        if (view == label_ || view->isHidden()) continue;
        kit::Rect frame = view->frame();
        frame.origin.y = bottom + kPadding;
        view->setFrame(frame);
        bottom = frame.maxY();
    }
    kit::Rect frame = panel_->frame();
    frame.size.height = bottom + kPadding;
    panel_->setFrame(frame);
}

void FirstVisitGuide::showIfUnread() {
    auto& defaults = kit::UserDefaults::standard();
    if (!defaults.boolForKey(key_) && (readers_ == Readers::Everyone || defaults.boolForKey("Login_Status")))
        show();
}

void FirstVisitGuide::show() { view_->setHidden(false); }

// Every guide hides here, but only a guide with a key stores that key YES, after which
// showIfUnread() for that key does nothing.
void FirstVisitGuide::close() {
    view_->setHidden(true);
    if (key_.empty()) return;
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(true, key_);
    defaults.synchronize();
}
