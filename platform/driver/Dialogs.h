#pragma once
// The platform's own dialogs, answered as a person answers them: the mail composer, the Open-in
// menu, the address book's people picker and the image picker. Each acts on the one in front and
// says why when there is none or the answer does not fit it.
#include <memory>
#include <string_view>

#include "driver/Result.h"
#include "foundation/Value.h"
#include "ui/AddressBook.h"
#include "ui/Image.h"
#include "ui/MailComposeViewController.h"

namespace kit::driver {

// Sends, saves, cancels or fails the mail being written (a failure carries an error).
Result answerMail(MailComposeResult result);

// Opens the shared file in one of the applications the menu offers, or closes the menu.
Result openIn(std::string_view application);
Result dismissOpenInMenu();

// Picks a person of the address book (by index), then one value of a property on their card.
Result pickPerson(int index);
Result pickPersonProperty(PersonProperty property, int valueIndex);
Result cancelPeoplePicker();

// Chooses a picture (also as the edited one when the picker allows editing), or cancels.
Result pickImage(std::shared_ptr<const Image> image);
Result cancelImagePicker();

// What the dialog in front shows, for the screen dump: {"kind", ...} or an empty dictionary.
//   mail composer: "subject", "to", "cc", "bcc", "body", "attachments"
//   Open-in menu: "applications"
//   people picker: "people" (["First Last", ...]), "card" (index), "phones"/"emails" of the card
//   image picker: "source" ("library", "camera" or "album"), "editing"
Dict dialogEntry();

}  // namespace kit::driver
