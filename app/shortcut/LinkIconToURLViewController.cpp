/*
 * loadView lays out the caption, the text view and the paste and clear buttons. viewDidLoad, which
 * runs after it, sets their texts, the "Done" bar button and the keyboard, and keeps a copy of
 * icon_. "Done" builds the link data from the typed text, the icon id and that copy, then pushes
 * the confirmation page. The only check made on the address is that the text is not empty.
 */
#include "shortcut/LinkIconToURLViewController.h"

#include "core/AppDelegate.h"
#include "core/Localized.h"
#include "core/ui/CenterButton.h"
#include "services/Analytics.h"
#include "shortcut/LinkIconData.h"
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Pasteboard.h"

namespace {

// The kind passed to targetLinkData for a typed address.
constexpr int kWebAddressKind = 3;

std::shared_ptr<kit::Button> makeFieldButton(kit::Rect frame) {
    return kit::Button::create(kit::ButtonType::RoundedRect, frame);
}

}  // namespace

void LinkIconToURLViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    root->setBackgroundColor(kit::Color::white());  // under the dark caption and text
    url_label_field_ = kit::Label::create(kit::Rect(20, 10, 280, 21));
    url_label_field_->setBackgroundColor(kit::Color::clear());
    root->addSubview(url_label_field_);
    // 80 points high, so a long address wraps over several lines.
    url_field_field_ = kit::TextView::create(kit::Rect(20, 36, 280, 80));
    root->addSubview(url_field_field_);
    url_field_field_->setPlaceholder("https://");
    _pasteButton = makeFieldButton(kit::Rect(20, 124, 135, 37));
    // Paste and clear each replace the whole text.
    _pasteButton->addTarget(strongSelf<LinkIconToURLViewController>(), &LinkIconToURLViewController::PushPasteButton,
                            kit::ControlEventTouchUpInside);
    root->addSubview(_pasteButton);
    _clearButton = makeFieldButton(kit::Rect(165, 124, 135, 37));
    _clearButton->addTarget(strongSelf<LinkIconToURLViewController>(), &LinkIconToURLViewController::PushClearButton,
                            kit::ControlEventTouchUpInside);
    root->addSubview(_clearButton);
}

void LinkIconToURLViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // Taken once: an icon set after the view loads is not the one "Done" sends.
    iconAtLoad_ = icon_;
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(localized("Done"), kit::BarButtonItemStyle::Plain,
                                                                      strongSelf<LinkIconToURLViewController>(),
                                                                      &LinkIconToURLViewController::pushPostButton));
    url_label_field_->setText(localized("Enter URL"));
    _pasteButton->setTitle(localized("paste"));
    _clearButton->setTitle(localized("clear"));
    url_field_field_->setReturnKeyType(kit::ReturnKeyType::Done);
    url_field_field_->setDelegate(weakSelf<kit::TextViewDelegate>());
    url_field_field_->setKeyboardType(kit::KeyboardType::ASCIICapable);
    // The keyboard comes up as soon as the page loads.
    url_field_field_->becomeFirstResponder();
    setTitle("URL");
}

void LinkIconToURLViewController::viewWillAppear(bool animated) {
    deselectCenterButton();
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    UVBaseViewController::viewWillAppear(animated);
}

void LinkIconToURLViewController::viewDidAppear(bool animated) {
    kit::Analytics::tagScreen("リンク先設定_URL");
    UVBaseViewController::viewDidAppear(animated);
}

bool LinkIconToURLViewController::textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange /*range*/,
                                                                  const std::string& replacement) {
    // Only a replacement of exactly "\n" is stopped; pasted text such as "a\nb" goes into the
    // field unchanged.
    if (replacement == "\n") {
        view.resignFirstResponder();
        return false;
    }
    return true;
}

void LinkIconToURLViewController::PushPasteButton(kit::Button& /*sender*/) {
    url_field_field_->setText(kit::Pasteboard::general()->string());
}

void LinkIconToURLViewController::PushClearButton(kit::Button& /*sender*/) {
    url_field_field_->setText("");
}

void LinkIconToURLViewController::pushAlert() {
    kit::AlertView::create(localized("Error"), localized("URL has not been entered"), {}, localized("Yes"))->show();
}

void LinkIconToURLViewController::pushPostButton(kit::BarButtonItem& /*sender*/) {
    // Empty text alone is refused; " " passes and is sent as it stands.
    const std::string text = url_field_field_->text();
    if (text.empty()) {
        pushAlert();
        return;
    }
    // The text is passed as both the second and the third argument; with no navigation controller
    // nothing happens.
    if (auto navigation = navigationController())
        pushShortcutConfirmation(*navigation, targetLinkData("", text, text, kWebAddressKind, IconID_, iconAtLoad_),
                                 false);
}
