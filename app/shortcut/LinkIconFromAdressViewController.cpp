/*
 * Collects an address for a shortcut target, either typed into one field or picked from the
 * address book, and hands it on as an address target. `category_check_` picks a row of `kKinds`,
 * which sets the keyboard, the title, the contact property the picker reads, the prefix of the URL
 * scheme and the `appli_num`. A picked contact fills the field and puts the contact's name in the
 * label below it, and that name goes along as the target's name. "Done" and the return key both
 * end in linkAdressToIcon.
 */
#include "shortcut/LinkIconFromAdressViewController.h"

#include <algorithm>
#include <array>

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
#include "ui/TextUnits.h"

namespace {

// The four kinds, by `category_check`.
struct AddressKind {
    const char* title;
    kit::KeyboardType keyboard;
    kit::PersonProperty property;
    const char* prefix;
    int appliNum;
};

constexpr std::array<AddressKind, 4> kKinds{{
    {"Mail", kit::KeyboardType::ASCIICapable, kit::PersonProperty::Email, "mailto:", 1},
    {"Phone number", kit::KeyboardType::NumbersAndPunctuation, kit::PersonProperty::Phone, "tel:", 0},
    {"Message", kit::KeyboardType::NumbersAndPunctuation, kit::PersonProperty::Phone, "sms://", 2},
    {"Message", kit::KeyboardType::ASCIICapable, kit::PersonProperty::Email, "sms:", 2},
}};

// Returns null for any check outside 0 to 3, e.g. 4 or -1. Callers then keep the default keyboard
// and title, read mail addresses in the picker, or push nothing.
const AddressKind* kindOf(int check) {
    return check >= 0 && check < static_cast<int>(kKinds.size()) ? &kKinds[static_cast<std::size_t>(check)] : nullptr;
}

void showError(const std::string& message) {
    kit::AlertView::create(localized("Error"), localized(message), {}, localized("Yes"))->show();
}

}  // namespace

void LinkIconFromAdressViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    root->setBackgroundColor(kit::Color::white());  // under the dark name of the person chosen
    adress_field_field_ = kit::TextField::create(kit::Rect(20, 30, 230, 31));
    adress_field_field_->setBorderStyle(kit::TextBorderStyle::RoundedRect);
    root->addSubview(adress_field_field_);
    add_button_field_ = kit::Button::create(kit::ButtonType::ContactAdd, kit::Rect(262, 30, 38, 31));
    add_button_field_->setAccessibilityLabel(localized("Address book"));
    add_button_field_->addTarget(strongSelf<LinkIconFromAdressViewController>(),
                                 &LinkIconFromAdressViewController::tapAddAddress, kit::ControlEventTouchUpInside);
    root->addSubview(add_button_field_);
    selected_name_field_ = kit::Label::create(kit::Rect(20, 70, 280, 21));
    selected_name_field_->setBackgroundColor(kit::Color::clear());
    root->addSubview(selected_name_field_);
}

void LinkIconFromAdressViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // Taken only once here, so a later setIcon does not change the icon sent with the link data.
    iconAtLoad_ = icon_;
    adress_field_field_->setText("");
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        localized("Done"), kit::BarButtonItemStyle::Plain, strongSelf<LinkIconFromAdressViewController>(),
        &LinkIconFromAdressViewController::pushPostButton));
    adress_field_field_->setReturnKeyType(kit::ReturnKeyType::Done);
    adress_field_field_->setClearButtonMode(kit::TextFieldViewMode::WhileEditing);
    adress_field_field_->setDelegate(weakSelf<kit::TextFieldDelegate>());
    if (const AddressKind* kind = kindOf(category_check_)) {
        adress_field_field_->setKeyboardType(kind->keyboard);
        setTitle(localized(kind->title));
    }
}

void LinkIconFromAdressViewController::viewWillAppear(bool animated) {
    deselectCenterButton();
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    UVBaseViewController::viewWillAppear(animated);
}

void LinkIconFromAdressViewController::viewDidAppear(bool animated) {
    kit::Analytics::tagScreen("リンク先設定_アドレス指定");
    UVBaseViewController::viewDidAppear(animated);
}

void LinkIconFromAdressViewController::tapAddAddress(kit::Button& /*sender*/) {
    auto picker = kit::PeoplePickerNavigationController::create();
    picker->setPeoplePickerDelegate(weakSelf<kit::PeoplePickerNavigationControllerDelegate>());
    presentViewController(picker, true);
}

void LinkIconFromAdressViewController::peoplePickerNavigationControllerDidCancel(
    kit::PeoplePickerNavigationController& /*picker*/) {
    dismissViewController(true);
}

// A contact with no entry for the property ends quietly. Two or more entries narrow the picker to
// that property and return true so the user picks one; the overload below answers that pick.
// Exactly one entry is taken at once, and an empty list shows the not-registered alert.
bool LinkIconFromAdressViewController::peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
    kit::PeoplePickerNavigationController& picker, const kit::Person& person) {
    const AddressKind* kind = kindOf(category_check_);
    const kit::PersonProperty property = kind ? kind->property : kit::PersonProperty::Email;
    const kit::MultiValue* values = person.multiValue(property);
    if (!values) return false;
    if (values->count() >= 2) {
        picker.setDisplayedProperties({property});
        return true;
    }
    if (values->count() == 1)
        takeValue(person, values->valueAtIndex(0), picker);
    else
        pushAlert();
    return false;
}

bool LinkIconFromAdressViewController::peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
    kit::PeoplePickerNavigationController& picker, const kit::Person& person, kit::PersonProperty property,
    int identifier) {
    // An identifier the list no longer has gives a negative index; it is ignored and nothing is
    // dismissed.
    if (const kit::MultiValue* values = person.multiValue(property)) {
        const int index = values->indexForIdentifier(identifier);
        if (index >= 0) takeValue(person, values->valueAtIndex(index), picker);
    }
    return false;
}

void LinkIconFromAdressViewController::takeValue(const kit::Person& person, const std::string& value,
                                                 kit::PeoplePickerNavigationController& /*picker*/) {
    adress_field_field_->setText(value);
    // The name is always last name, space, first name, so a contact with only a first name gives a
    // leading space.
    selected_name_field_->setText(person.lastName + " " + person.firstName);
    dismissViewController(true);
}

bool LinkIconFromAdressViewController::textFieldShouldChangeCharactersInRange(kit::TextField& field,
                                                                              kit::TextRange range,
                                                                              const std::string& replacement) {
    // Only kinds 1 and 2 filter typing. Mail kinds accept any edit and clear the picked name.
    if (!isPhoneKind()) {
        selected_name_field_->setText("");
        return true;
    }
    const std::string changed = kit::replacingRange(field.text(), range, replacement);
    // The whole text after the edit must be digits: "090" plus "1" passes, but a "+" is refused.
    // An edit that empties the field passes, since all_of holds on an empty string.
    return std::ranges::all_of(changed, [](char c) { return c >= '0' && c <= '9'; });
}

bool LinkIconFromAdressViewController::textFieldShouldClear(kit::TextField& /*field*/) {
    selected_name_field_->setText("");
    return true;
}

bool LinkIconFromAdressViewController::textFieldShouldReturn(kit::TextField& field) {
    linkAdressToIcon();
    field.resignFirstResponder();
    return true;
}

void LinkIconFromAdressViewController::pushPostButton(kit::BarButtonItem& /*sender*/) { linkAdressToIcon(); }

void LinkIconFromAdressViewController::pushAlert() {
    showError(isPhoneKind() ? "Phone number is not registered" : "Email address is not registered");
}

// An empty field gives the kind's not-registered alert. Only kind 0 must pass
// NSStringIsValidEmail; kind 3 has no such check. With no kind or no navigation controller it
// returns without a message.
void LinkIconFromAdressViewController::linkAdressToIcon() {
    const std::string text = adress_field_field_->text();
    if (text.empty()) {
        pushAlert();
        return;
    }
    if (category_check_ == 0 && !NSStringIsValidEmail(text)) {
        showError("The email address is incorrect.");
        return;
    }
    const AddressKind* kind = kindOf(category_check_);
    auto navigation = navigationController();
    if (!kind || !navigation) return;
    pushShortcutConfirmation(*navigation,
                             targetLinkData(selected_name_field_->text(), text, kind->prefix + text, kind->appliNum,
                                            IconID_, iconAtLoad_),
                             true);
}
