/*
 * Answers the platform's dialogs through the one in front: the front controller, cast to the
 * dialog's type, or for the Open-in menu the menu DocumentInteractionController reports as shown.
 * Each answer calls that dialog's own finish, select, pick, open or cancel method. A missing
 * dialog, or an answer the dialog refuses, becomes a Result failure that says why. dialogEntry
 * checks the same places in a fixed order (Open-in menu, mail composer, people picker, image
 * picker) and describes the first one up as a Dict.
 */
#include "driver/Dialogs.h"

#include <algorithm>

#include "driver/FrontScreen.h"
#include "ui/DocumentInteractionController.h"
#include "ui/ImagePickerController.h"
#include "ui/PeoplePickerNavigationController.h"

namespace kit::driver {
namespace {

// Null both when nothing is in front and when the front controller is of another type; callers
// report "none shown" either way.
template <class Controller>
std::shared_ptr<Controller> inFront() {
    return std::dynamic_pointer_cast<Controller>(FrontScreen::current().controller());
}

Result noneShown(const char* what) {
    return Result::failure(std::string("no ") + what + " is shown");
}

// "Ann" and "" give "Ann"; only when both names are non-empty is a space put between them; two
// empty names give "".
std::string fullName(const Person& person) {
    if (person.firstName.empty() || person.lastName.empty()) return person.firstName + person.lastName;
    return person.firstName + " " + person.lastName;
}

// An empty displayedProperties list counts as showing every property.
bool shows(const PeoplePickerNavigationController& picker, PersonProperty property) {
    const auto& shown = picker.displayedProperties();
    return shown.empty() || std::find(shown.begin(), shown.end(), property) != shown.end();
}

// A null list gives an empty Array; each value becomes "label: value", for example "mobile: 555".
Array values(const MultiValue* list) {
    Array out;
    for (int i = 0; list && i < list->count(); ++i) out.emplace_back(list->labelAtIndex(i) + ": " + list->valueAtIndex(i));
    return out;
}

// Only Camera and SavedPhotosAlbum have their own names; PhotoLibrary, and any value outside the
// switch, falls through to "library".
const char* sourceName(ImagePickerSourceType type) {
    switch (type) {
    case ImagePickerSourceType::Camera: return "camera";
    case ImagePickerSourceType::SavedPhotosAlbum: return "album";
    case ImagePickerSourceType::PhotoLibrary: break;
    }
    return "library";
}

}  // namespace

Result answerMail(MailComposeResult result) {
    auto composer = inFront<MailComposeViewController>();
    if (!composer) return noneShown("mail composer");
    std::optional<Error> error;
    // Only a Failed result carries an error; its domain, code and text are fixed here.
    if (result == MailComposeResult::Failed)
        error = Error{"MFMailComposeErrorDomain", 1, "The mail could not be sent."};
    composer->finish(result, error);
    return Result::success();
}

Result openIn(std::string_view application) {
    auto menu = DocumentInteractionController::menuShown();
    if (!menu) return noneShown("Open-in menu");
    // When the menu refuses the name, the message lists menuApplications comma-separated, so the
    // caller sees the names it could use.
    if (menu->openIn(std::string(application))) return Result::success();
    std::string offered;
    for (const auto& name : menu->menuApplications()) offered += (offered.empty() ? "" : ", ") + name;
    return Result::failure("the menu does not offer \"" + std::string(application) + "\" (it offers: " + offered + ")");
}

Result dismissOpenInMenu() {
    auto menu = DocumentInteractionController::menuShown();
    if (!menu) return noneShown("Open-in menu");
    menu->dismissMenu();
    return Result::success();
}

Result pickPerson(int index) {
    auto picker = inFront<PeoplePickerNavigationController>();
    if (!picker) return noneShown("people picker");
    if (picker->selectPerson(index)) return Result::success();
    // The count comes from the shared address book, the same list that dialogEntry names in
    // "people".
    return Result::failure("no person " + std::to_string(index) + " (the address book has " +
                           std::to_string(AddressBook::shared().people().size()) + ")");
}

Result pickPersonProperty(PersonProperty property, int valueIndex) {
    auto picker = inFront<PeoplePickerNavigationController>();
    if (!picker) return noneShown("people picker");
    const auto card = picker->personShown();
    // A property can be picked only while a card is shown, that is after pickPerson has succeeded.
    if (!card) return Result::failure("no person's card is shown (pick a person first)");
    if (picker->selectProperty(*card, property, valueIndex)) return Result::success();
    return Result::failure("the card shows no such value " + std::to_string(valueIndex));
}

Result cancelPeoplePicker() {
    auto picker = inFront<PeoplePickerNavigationController>();
    if (!picker) return noneShown("people picker");
    picker->cancel();
    return Result::success();
}

Result pickImage(std::shared_ptr<const Image> image) {
    auto picker = inFront<ImagePickerController>();
    if (!picker) return noneShown("image picker");
    // The same image goes to pick as both the original and the edited picture.
    auto edited = image;
    if (!picker->pick(std::move(image), std::move(edited))) return Result::failure("no picture to pick");
    return Result::success();
}

Result cancelImagePicker() {
    auto picker = inFront<ImagePickerController>();
    if (!picker) return noneShown("image picker");
    picker->cancel();
    return Result::success();
}

Dict dialogEntry() {
    // The menu is checked first, so it is described even while a controller is in front.
    if (auto menu = DocumentInteractionController::menuShown()) {
        const auto apps = menu->menuApplications();
        return Dict{{"kind", "open-in menu"}, {"applications", Array(apps.begin(), apps.end())}};
    }
    const auto front = FrontScreen::current().controller();
    if (auto composer = std::dynamic_pointer_cast<MailComposeViewController>(front)) {
        Dict entry{{"kind", "mail composer"}};
        composer->describe(entry);
        return entry;
    }
    if (auto picker = std::dynamic_pointer_cast<PeoplePickerNavigationController>(front)) {
        const auto& people = AddressBook::shared().people();
        Array names;
        for (const auto& person : people) names.emplace_back(fullName(person));
        Dict entry{{"kind", "people picker"}, {"people", std::move(names)}};
        // A card index at or past the end of the address book adds no "card", "phones" or
        // "emails".
        if (const auto card = picker->personShown(); card && *card < static_cast<int>(people.size())) {
            const Person& person = people[static_cast<std::size_t>(*card)];
            entry.set("card", *card);
            if (shows(*picker, PersonProperty::Phone)) entry.set("phones", values(person.multiValue(PersonProperty::Phone)));
            if (shows(*picker, PersonProperty::Email)) entry.set("emails", values(person.multiValue(PersonProperty::Email)));
        }
        return entry;
    }
    if (auto picker = std::dynamic_pointer_cast<ImagePickerController>(front))
        return Dict{{"kind", "image picker"}, {"source", sourceName(picker->sourceType())},
                    {"editing", picker->allowsEditing()}};
    // None of the four is up: an empty Dict.
    return {};
}

}  // namespace kit::driver
