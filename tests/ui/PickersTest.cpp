/*
 * Tests the picker-style controllers: the image picker, the mail composer, document interaction
 * and the people picker, each reporting to a delegate that records what it is told. Class-wide
 * switches outlast a single test: camera availability, whether mail can be sent, the applications
 * registered for each document type and the shared address book. The fixture's TearDown therefore
 * puts each one back. Most delegates only record. The image picker's delegate also dismisses the
 * picker, and the people picker's delegate sets which properties are shown, and the controllers'
 * later behaviour depends on both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "support/SandboxFixture.h"
#include "ui/DocumentInteractionController.h"
#include "ui/ImagePickerController.h"
#include "ui/MailComposeViewController.h"
#include "ui/PeoplePickerNavigationController.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace {

class PickersTest : public support::SandboxTest {
protected:
    // Only TearDown restores these switches, so the defaults each test expects, such as camera
    // available and mail sendable, rely on the previous test having been torn down.
    void TearDown() override {
        kit::ImagePickerController::setCameraAvailable(true);
        kit::MailComposeViewController::setCanSendMail(true);
        kit::DocumentInteractionController::resetApplications();
        kit::AddressBook::shared().setPeople({});
        support::SandboxTest::TearDown();
    }
};

// ---- Image picker

struct PickerDelegate : kit::ImagePickerControllerDelegate {
    // Holds the info of the latest pick only; each finish replaces the whole dictionary.
    kit::Dict info;
    int finished = 0;
    int cancelled = 0;
    void imagePickerControllerDidFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                            const kit::Dict& i) override {
        ++finished;
        info = i;
        // Dismissing from inside the callback is what lets the cancel test drop the picker's last
        // owner during the call.
        picker.dismissViewController(true);
    }
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override {
        ++cancelled;
        picker.dismissViewController(true);
    }
};

TEST_F(PickersTest, CameraAvailabilityIsSettableAndTheLibraryAlwaysThere) {
    using Source = kit::ImagePickerSourceType;
    EXPECT_TRUE(kit::ImagePickerController::isSourceTypeAvailable(Source::Camera));
    kit::ImagePickerController::setCameraAvailable(false);
    EXPECT_FALSE(kit::ImagePickerController::isSourceTypeAvailable(Source::Camera));
    EXPECT_TRUE(kit::ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary));
    EXPECT_TRUE(kit::ImagePickerController::isSourceTypeAvailable(Source::SavedPhotosAlbum));
}

TEST_F(PickersTest, PickingGivesTheOriginalAndWithEditingTheEditedImage) {
    auto original = kit::Image::filled(640, 960, 0xff0000ff);
    auto edited = kit::Image::filled(320, 320, 0x00ff00ff);
    auto delegate = std::make_shared<PickerDelegate>();
    // One delegate serves both rounds; because info is replaced whole, a missing edited key
    // reflects this pick and is not left over from the last.
    for (bool editing : {false, true}) {
        auto picker = kit::ImagePickerController::create();
        picker->setAllowsEditing(editing);
        picker->setDelegate(delegate);
        ASSERT_TRUE(picker->pick(original, edited));
        EXPECT_EQ(delegate->info[kit::kImagePickerOriginalImage].asImage(), original);
        EXPECT_EQ(delegate->info.contains(kit::kImagePickerEditedImage), editing);
        if (editing) {
            EXPECT_EQ(delegate->info[kit::kImagePickerEditedImage].asImage(), edited);
        }
    }
    auto picker = kit::ImagePickerController::create();
    picker->setAllowsEditing(true);
    picker->setDelegate(delegate);
    picker->pick(original);  // editing allowed but nothing cropped: the original stands for both
    EXPECT_EQ(delegate->info[kit::kImagePickerEditedImage].asImage(), original);
    // A null original is refused without reaching the delegate, so finished stays at the three
    // picks that went through: two in the loop and one after it.
    EXPECT_FALSE(picker->pick(nullptr));
    EXPECT_EQ(delegate->finished, 3);
}

TEST_F(PickersTest, CancelTellsTheDelegateWhichDismissesThePicker) {
    auto window = kit::Window::create(kit::Rect(0, 0, 320, 568));
    auto screen = std::make_shared<kit::ViewController>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    auto delegate = std::make_shared<PickerDelegate>();
    auto picker = kit::ImagePickerController::create();
    picker->setSourceType(kit::ImagePickerSourceType::Camera);
    picker->setDelegate(delegate);
    // The screen now holds the picker as its presented controller; once the local pointer is reset
    // below, that presentation is what keeps it alive.
    screen->presentViewController(picker, true);
    EXPECT_EQ(screen->presentedViewController(), picker);
    std::weak_ptr<kit::ImagePickerController> weakPicker = picker;
    picker.reset();

    weakPicker.lock()->cancel();  // the delegate's dismissal lets go of the last owner during the call
    EXPECT_EQ(delegate->cancelled, 1);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    // The weak pointer is checked only after the clock moves and the loop drains, because the
    // animated dismissal may still hold the picker until then.
    kit::Clock::advance(1);  // the dismissal's animation ends
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(weakPicker.expired());
}

TEST_F(PickersTest, APickerWithoutDelegateDismissesItself) {
    auto screen = std::make_shared<kit::ViewController>();
    auto picker = kit::ImagePickerController::create();
    // With no delegate, cancel has nobody to dismiss the picker, so the picker must remove itself
    // from the screen.
    screen->presentViewController(picker, false);
    picker->cancel();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

// ---- Mail composer

struct MailDelegate : kit::MailComposeViewControllerDelegate {
    // Every result is kept in order; error keeps only the last one reported, which may be none.
    std::vector<kit::MailComposeResult> results;
    std::optional<kit::Error> error;
    void mailComposeControllerDidFinishWithResult(kit::MailComposeViewController&, kit::MailComposeResult result,
                                                  const std::optional<kit::Error>& e) override {
        results.push_back(result);
        error = e;
    }
};

TEST_F(PickersTest, MailComposerKeepsWhatTheScreenFilledAndReportsTheResult) {
    EXPECT_TRUE(kit::MailComposeViewController::canSendMail());
    // A class-wide switch; TearDown sets it back to true.
    kit::MailComposeViewController::setCanSendMail(false);
    EXPECT_FALSE(kit::MailComposeViewController::canSendMail());

    auto delegate = std::make_shared<MailDelegate>();
    auto mail = kit::MailComposeViewController::create();
    mail->setMailComposeDelegate(delegate);
    mail->setSubject("Feedback");
    mail->setToRecipients({"support@example.com"});
    mail->setCcRecipients({"cc@example.com"});
    mail->setMessageBody("Hello", false);
    mail->addAttachmentData(kit::Data{1, 2, 3}, "image/png", "image");
    // Attachments are kept in the order added, each with the MIME type it was given.
    ASSERT_EQ(mail->attachments().size(), 1u);
    EXPECT_EQ(mail->attachments()[0].mimeType, "image/png");

    kit::Dict out;
    // describe fills the dictionary with what the screen holds; attachments appear by their file
    // name, not by their data or MIME type.
    mail->describe(out);
    EXPECT_EQ(out["subject"].stringValue(), "Feedback");
    EXPECT_EQ(out["to"], kit::Value(kit::Array{"support@example.com"}));
    EXPECT_EQ(out["attachments"], kit::Value(kit::Array{"image"}));

    // finish may be called more than once and each call reaches the delegate; the first passes no
    // error, the second passes one with code 1.
    mail->finish(kit::MailComposeResult::Sent);
    mail->finish(kit::MailComposeResult::Failed, kit::Error{"MFMailComposeErrorDomain", 1, "Save failed"});
    EXPECT_EQ(delegate->results, (std::vector{kit::MailComposeResult::Sent, kit::MailComposeResult::Failed}));
    ASSERT_TRUE(delegate->error);
    EXPECT_EQ(delegate->error->code, 1);
}

// ---- Document interaction

struct DocumentDelegate : kit::DocumentInteractionControllerDelegate {
    // Each callback is recorded as a string, so the order of calls can be compared in one check.
    std::vector<std::string> calls;
    // Null until a test sets it, which is how the preview test makes the first presentation fail.
    std::shared_ptr<kit::ViewController> previewOn;
    std::shared_ptr<kit::ViewController> documentInteractionControllerViewControllerForPreview(
        kit::DocumentInteractionController&) override {
        // The controller presents its preview on whatever this returns, so a null result leaves
        // nothing to preview on.
        return previewOn;
    }
    void documentInteractionControllerDidEndPreview(kit::DocumentInteractionController&) override {
        calls.push_back("endPreview");
    }
    void documentInteractionControllerWillBeginSendingToApplication(kit::DocumentInteractionController&,
                                                                    const std::string& app) override {
        calls.push_back("willBegin " + app);
    }
    void documentInteractionControllerDidEndSendingToApplication(kit::DocumentInteractionController&,
                                                                 const std::string& app) override {
        calls.push_back("didEnd " + app);
    }
    void documentInteractionControllerDidDismissOpenInMenu(kit::DocumentInteractionController&) override {
        calls.push_back("dismissed");
    }
};

TEST_F(PickersTest, DocumentTypeFollowsTheExtensionUnlessSet) {
    // The extension is matched regardless of case, as .PNG shows, and a name with no extension
    // falls back to the generic data type.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"image.igo", "com.instagram.exclusivegram"}, {"stamp.PNG", "public.png"},
        {"a.jpeg", "public.jpeg"},                    {"a.ig", "com.instagram.photo"},
        {"notes", "public.data"},
    };
    for (const auto& [name, uti] : cases) EXPECT_EQ(kit::DocumentInteractionController::create(name)->uti(), uti) << name;

    // A file URL yields its path and last component; a URL that is not a file gives no controller
    // at all.
    auto url = kit::URL::parse("file:///home/a/Documents/image.igo");
    ASSERT_TRUE(url);
    auto controller = kit::DocumentInteractionController::create(*url);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->file(), std::filesystem::path("/home/a/Documents/image.igo"));
    EXPECT_EQ(controller->name(), "image.igo");
    EXPECT_EQ(kit::DocumentInteractionController::create(*kit::URL::parse("https://example.com/a.png")), nullptr);
}

TEST_F(PickersTest, OpenInMenuShowsOnlyWhenAnApplicationTakesTheType) {
    auto view = kit::View::create(kit::Rect(0, 0, 320, 480));
    auto delegate = std::make_shared<DocumentDelegate>();
    auto controller = kit::DocumentInteractionController::create(kit::Sandbox::current().documents() / "image.igo");
    controller->setDelegate(delegate);

    // No application is registered for the file's type yet, so the menu is refused and nothing is
    // recorded as shown.
    EXPECT_FALSE(controller->presentOpenInMenuFromRect(view->frame(), view, true));
    EXPECT_EQ(kit::DocumentInteractionController::menuShown(), nullptr);

    // Registering an application under the identifier that .igo maps to is what lets the same call
    // succeed.
    kit::DocumentInteractionController::setApplicationsForType("com.instagram.exclusivegram", {"Instagram"});
    ASSERT_TRUE(controller->presentOpenInMenuFromRect(view->frame(), view, true));
    EXPECT_EQ(kit::DocumentInteractionController::menuShown(), controller);
    EXPECT_EQ(controller->menuView(), view);
    EXPECT_EQ(controller->menuApplications(), std::vector<std::string>{"Instagram"});

    // An application that is not in the menu is refused without any delegate call, as the recorded
    // sequence below confirms.
    EXPECT_FALSE(controller->openIn("Mail"));
    EXPECT_TRUE(controller->openIn("Instagram"));
    // Opening in an application reports will-begin, then the menu's dismissal, then did-end, in
    // that order.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"willBegin Instagram", "dismissed", "didEnd Instagram"}));
    EXPECT_EQ(controller->sentToApplication(), "Instagram");
    EXPECT_FALSE(controller->isMenuShown());
    EXPECT_FALSE(controller->openIn("Instagram"));  // the menu is gone

    delegate->calls.clear();
    controller->presentOpenInMenuFromRect(view->frame(), view, false);
    // The second dismiss finds no menu shown and reports nothing, so only one dismissal is
    // recorded.
    controller->dismissMenu();
    controller->dismissMenu();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"dismissed"});
}

TEST_F(PickersTest, PreviewAsksTheDelegateForItsController) {
    auto delegate = std::make_shared<DocumentDelegate>();
    auto controller = kit::DocumentInteractionController::create(std::filesystem::path("stamp.png"));
    controller->setDelegate(delegate);
    // The delegate returns no view controller yet, so the preview cannot be presented.
    EXPECT_FALSE(controller->presentPreviewAnimated(true));
    delegate->previewOn = std::make_shared<kit::ViewController>();
    EXPECT_TRUE(controller->presentPreviewAnimated(true));
    EXPECT_EQ(controller->previewController(), delegate->previewOn);
    // Ending the preview reports it to the delegate exactly once.
    controller->dismissPreview();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"endPreview"});
}

// ---- People picker

struct PeopleDelegate : kit::PeoplePickerNavigationControllerDelegate {
    // When true, choosing a person also limits the shown properties to phone numbers, which the
    // later property selections rely on.
    bool continueAfterPerson = true;
    std::vector<std::string> calls;
    void peoplePickerNavigationControllerDidCancel(kit::PeoplePickerNavigationController&) override {
        calls.push_back("cancel");
    }
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(kit::PeoplePickerNavigationController& picker,
                                                                           const kit::Person& person) override {
        calls.push_back("person " + person.lastName);
        // Only the phone property is displayed from here on, which is why the email selection
        // below is refused.
        if (continueAfterPerson) picker.setDisplayedProperties({kit::PersonProperty::Phone});
        return continueAfterPerson;
    }
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(kit::PeoplePickerNavigationController&,
                                                                           const kit::Person& person,
                                                                           kit::PersonProperty property,
                                                                           int identifier) override {
        const kit::MultiValue* values = person.multiValue(property);
        // The identifier names the value; it is mapped to its index before the value is read, so
        // identifiers that differ from indices still find the right entry.
        calls.push_back("value " + values->valueAtIndex(values->indexForIdentifier(identifier)));
        // Never continues past a chosen value.
        return false;
    }
};

TEST_F(PickersTest, PeoplePickerGoesFromPersonToTheChosenValue) {
    kit::Person yamada{"Taro", "Yamada", kit::MultiValue{{"mobile", "09011112222"}, {"home", "0312345678"}},
                       kit::MultiValue{{"work", "taro@example.com"}}};
    // The second person has no phone entry at all but an empty email list, two different cases
    // that the checks below tell apart.
    kit::Person noPhone{"Hana", "Sato", std::nullopt, kit::MultiValue{}};
    kit::AddressBook::shared().setPeople({yamada, noPhone});
    EXPECT_EQ(noPhone.multiValue(kit::PersonProperty::Phone), nullptr);
    EXPECT_EQ(noPhone.multiValue(kit::PersonProperty::Email)->count(), 0);

    auto delegate = std::make_shared<PeopleDelegate>();
    auto picker = kit::PeoplePickerNavigationController::create();
    picker->setPeoplePickerDelegate(delegate);

    // Until a person is selected no card is shown, so any property selection is refused.
    EXPECT_FALSE(picker->selectProperty(0, kit::PersonProperty::Phone, 0));  // no card shown yet
    // Only two people are in the address book, so index 2 is out of range and refused.
    EXPECT_FALSE(picker->selectPerson(2));
    EXPECT_TRUE(picker->selectPerson(0));
    EXPECT_EQ(picker->personShown(), 0);
    EXPECT_FALSE(picker->selectProperty(0, kit::PersonProperty::Email, 0));  // not displayed
    // The first person has two phone values, so identifier 2 matches none of them.
    EXPECT_FALSE(picker->selectProperty(0, kit::PersonProperty::Phone, 2));  // no such value
    // Identifier 1 is the second phone value, the home entry, so that number is what the delegate
    // records.
    EXPECT_TRUE(picker->selectProperty(0, kit::PersonProperty::Phone, 1));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"person Yamada", "value 0312345678"}));

    delegate->calls.clear();
    delegate->continueAfterPerson = false;
    auto second = kit::PeoplePickerNavigationController::create();
    second->setPeoplePickerDelegate(delegate);
    // The delegate declines to continue, so the selection succeeds but no card stays shown.
    EXPECT_TRUE(second->selectPerson(1));
    EXPECT_EQ(second->personShown(), std::nullopt);
    second->cancel();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"person Sato", "cancel"}));
}

TEST_F(PickersTest, MultiValueIdentifiersStayWithTheirValues) {
    kit::MultiValue phones;
    // add returns the new value's identifier, starting at 0 and counting up.
    EXPECT_EQ(phones.add("mobile", "1"), 0);
    EXPECT_EQ(phones.add("home", "2"), 1);
    EXPECT_EQ(phones.count(), 2);
    EXPECT_EQ(phones.labelAtIndex(1), "home");
    EXPECT_EQ(phones.identifierAtIndex(1), 1);
    EXPECT_EQ(phones.indexForIdentifier(1), 1);
    // Unknown identifiers and out-of-range indices give -1, and a bad index reads as an empty
    // value rather than failing.
    EXPECT_EQ(phones.indexForIdentifier(9), -1);
    EXPECT_EQ(phones.identifierAtIndex(5), -1);
    EXPECT_EQ(phones.valueAtIndex(-1), "");
}

}  // namespace
