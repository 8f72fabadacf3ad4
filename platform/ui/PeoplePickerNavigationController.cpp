/*
 * Takes the driver's choices of a person and a property value, checks them against the shared
 * address book, and asks the delegate whether to continue. card_ records which person's card is
 * shown, and property selection is accepted only for that person.
 */
#include "ui/PeoplePickerNavigationController.h"

#include <algorithm>

namespace kit {

namespace {

// An index outside the book gives nothing rather than failing.
std::optional<Person> personAt(int index) {
    const auto& people = AddressBook::shared().people();
    if (index < 0 || index >= static_cast<int>(people.size())) return std::nullopt;
    return people[static_cast<std::size_t>(index)];
}

}  // namespace

bool PeoplePickerNavigationController::isDisplayed(PersonProperty property) const {
    return displayed_.empty() || std::find(displayed_.begin(), displayed_.end(), property) != displayed_.end();
}

bool PeoplePickerNavigationController::selectPerson(int index) {
    const auto person = personAt(index);
    if (!person) return false;
    auto keep = weak_from_this().lock();  // the delegate may dismiss the last owner
    auto d = peoplePickerDelegate();
    // The card changes only with no delegate or a yes; a no leaves the previous card. Either way
    // the choice counts as made and true is returned.
    if (!d || d->peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(*this, *person)) card_ = index;
    return true;
}

bool PeoplePickerNavigationController::selectProperty(int personIndex, PersonProperty property, int valueIndex) {
    const auto person = personAt(personIndex);
    // The property must belong to the card now shown and be among the displayed ones.
    if (!person || card_ != personIndex || !isDisplayed(property)) return false;
    const MultiValue* values = person->multiValue(property);
    if (!values || valueIndex < 0 || valueIndex >= values->count()) return false;
    auto keep = weak_from_this().lock();
    // The delegate's answer is ignored; only the call matters here.
    if (auto d = peoplePickerDelegate())
        d->peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(*this, *person, property,
                                                                             values->identifierAtIndex(valueIndex));
    return true;
}

void PeoplePickerNavigationController::cancel() {
    auto keep = weak_from_this().lock();
    // The card is cleared before the delegate hears of the cancel.
    card_.reset();
    if (auto d = peoplePickerDelegate()) d->peoplePickerNavigationControllerDidCancel(*this);
}

}  // namespace kit
