#pragma once
// The address page of the shortcut set-up: a mail address, a phone number, an SMS number or a
// message address (`category_check` 0 to 3), typed or picked from the address book. Numbers take
// only the digits 0 to 9 while typing; a picked value is taken as it is, with the contact's name
// ("last first"), which typing a mail or message address clears. "Done" or the return key hands
// the target to the confirmation page as an address target.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"
#include "ui/PeoplePickerNavigationController.h"
#include "ui/TextField.h"

namespace kit {
class BarButtonItem;
class Button;
class Label;
}  // namespace kit

class UVIcon;

class LinkIconFromAdressViewController final : public UVBaseViewController,
                                               public kit::TextFieldDelegate,
                                               public kit::PeoplePickerNavigationControllerDelegate {
public:
    static std::shared_ptr<LinkIconFromAdressViewController> create() {
        return std::make_shared<LinkIconFromAdressViewController>();
    }

    int category_check() const { return category_check_; }
    void setCategory_check(int kind) { category_check_ = kind; }
    std::int64_t iconID() const { return IconID_; }
    void setIconID(std::int64_t id) { IconID_ = id; }
    const std::shared_ptr<UVIcon>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<UVIcon> icon) { icon_ = std::move(icon); }

    const std::shared_ptr<kit::TextField>& adress_field_() const { return adress_field_field_; }
    const std::shared_ptr<kit::Label>& selected_name_() const { return selected_name_field_; }
    const std::shared_ptr<kit::Button>& add_button_() const { return add_button_field_; }

    void tapAddAddress(kit::Button& sender);
    void pushPostButton(kit::BarButtonItem& sender);
    void linkAdressToIcon();
    void pushAlert();

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    bool isPhoneKind() const { return category_check_ == 1 || category_check_ == 2; }
    void takeValue(const kit::Person& person, const std::string& value, kit::PeoplePickerNavigationController& picker);

    bool textFieldShouldChangeCharactersInRange(kit::TextField& field, kit::TextRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldClear(kit::TextField& field) override;
    bool textFieldShouldReturn(kit::TextField& field) override;
    void peoplePickerNavigationControllerDidCancel(kit::PeoplePickerNavigationController& picker) override;
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(kit::PeoplePickerNavigationController& picker,
                                                                           const kit::Person& person) override;
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(kit::PeoplePickerNavigationController& picker,
                                                                           const kit::Person& person,
                                                                           kit::PersonProperty property,
                                                                           int identifier) override;

    int category_check_ = 0;
    std::int64_t IconID_ = 0;
    std::shared_ptr<UVIcon> icon_;
    std::shared_ptr<UVIcon> iconAtLoad_;
    std::shared_ptr<kit::TextField> adress_field_field_;
    std::shared_ptr<kit::Label> selected_name_field_;
    std::shared_ptr<kit::Button> add_button_field_;
};
