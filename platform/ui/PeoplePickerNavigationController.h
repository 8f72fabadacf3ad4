#pragma once
// The address-book people picker: a controller presented modally that lists the people of
// AddressBook::shared(). The person's choices are given by the driver. selectPerson() asks the
// delegate whether to go on to the person's card (the default with no delegate: yes);
// selectProperty() picks a value on that card and asks the delegate whether to go on with the
// platform's own action for it. Only the displayed properties (all when none are set) are on the
// card. cancel() tells peoplePickerNavigationControllerDidCancel. The delegate (weak) dismisses the picker.
#include <memory>
#include <optional>
#include <vector>

#include "ui/AddressBook.h"
#include "ui/ViewController.h"

namespace kit {

class PeoplePickerNavigationController;

class PeoplePickerNavigationControllerDelegate {
public:
    virtual ~PeoplePickerNavigationControllerDelegate() = default;
    virtual void peoplePickerNavigationControllerDidCancel(PeoplePickerNavigationController& /*picker*/) {}
    virtual bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
        PeoplePickerNavigationController& /*picker*/, const Person& /*person*/) {
        return true;
    }
    virtual bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
        PeoplePickerNavigationController& /*picker*/, const Person& /*person*/, PersonProperty /*property*/,
        int /*identifier*/) {
        return true;
    }
};

class PeoplePickerNavigationController : public ViewController {
public:
    static std::shared_ptr<PeoplePickerNavigationController> create() {
        return std::make_shared<PeoplePickerNavigationController>();
    }

    const std::vector<PersonProperty>& displayedProperties() const { return displayed_; }
    void setDisplayedProperties(std::vector<PersonProperty> properties) { displayed_ = std::move(properties); }
    std::shared_ptr<PeoplePickerNavigationControllerDelegate> peoplePickerDelegate() const { return delegate_.lock(); }
    void setPeoplePickerDelegate(std::weak_ptr<PeoplePickerNavigationControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The index of the person whose card is shown, if any.
    std::optional<int> personShown() const { return card_; }

    // The driver's choices; false when there is no such person, card, property or value.
    bool selectPerson(int index);
    bool selectProperty(int personIndex, PersonProperty property, int valueIndex);
    void cancel();

private:
    bool isDisplayed(PersonProperty property) const;

    std::vector<PersonProperty> displayed_;
    std::weak_ptr<PeoplePickerNavigationControllerDelegate> delegate_;
    std::optional<int> card_;
};

}  // namespace kit
