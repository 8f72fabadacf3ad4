// The commands that answer the platform's dialogs and change the device's settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Commands.h"
#include "DriverFixture.h"
#include "driver/ScreenDump.h"
#include "driver/Waiting.h"
#include "foundation/URL.h"
#include "ui/Application.h"
#include "ui/DocumentInteractionController.h"
#include "ui/ImagePickerController.h"
#include "ui/MailComposeViewController.h"
#include "ui/PeoplePickerNavigationController.h"
#include "ui/WebView.h"

namespace device {
namespace {

// Hears every dialog's answer.
class Listener final : public kit::MailComposeViewControllerDelegate,
                       public kit::DocumentInteractionControllerDelegate,
                       public kit::PeoplePickerNavigationControllerDelegate,
                       public kit::ImagePickerControllerDelegate,
                       public kit::WebViewDelegate {
public:
    // Records the result as its integer value, adding " error" when an error came, then dismisses
    // the composer; this dismissal is why a later mail command finds none shown.
    void mailComposeControllerDidFinishWithResult(kit::MailComposeViewController& composer,
                                                  kit::MailComposeResult result,
                                                  const std::optional<kit::Error>& error) override {
        heard.push_back("mail " + std::to_string(static_cast<int>(result)) + (error ? " error" : ""));
        composer.dismissViewController(false);
    }
    // Records the name of the application the document was handed to.
    void documentInteractionControllerDidEndSendingToApplication(kit::DocumentInteractionController&,
                                                                 const std::string& application) override {
        heard.push_back("sent to " + application);
    }
    // The test expects this entry before the one that names the receiving application.
    void documentInteractionControllerDidDismissOpenInMenu(kit::DocumentInteractionController&) override {
        heard.push_back("menu closed");
    }
    // Returning true lets the picker go on to the person's card, where "person phone" can then
    // choose a value.
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(kit::PeoplePickerNavigationController&,
                                                                           const kit::Person& person) override {
        heard.push_back("person " + person.firstName);
        return true;
    }
    // The identifier is turned back into an index in the phone list to record the chosen number;
    // "person phone 1" therefore records "03-2". Returning false keeps the picker from going
    // further.
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(kit::PeoplePickerNavigationController&,
                                                                           const kit::Person& person,
                                                                           kit::PersonProperty, int identifier) override {
        heard.push_back("value " + person.phones->valueAtIndex(person.phones->indexForIdentifier(identifier)));
        return false;
    }
    // Records the original image's display name, or "none" if there is no image, then dismisses
    // the picker so the next loop iteration can present a new one.
    void imagePickerControllerDidFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                            const kit::Dict& info) override {
        const auto image = info[kit::kImagePickerOriginalImage].asImage();
        heard.push_back("picture " + (image ? image->displayName() : std::string("none")));
        picker.dismissViewController(false);
    }
    // After a cancel, the picker is dismissed too, so a later "picture" finds no picker shown.
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override {
        heard.push_back("picker cancelled");
        picker.dismissViewController(false);
    }
    // Returning true lets the load start, which is what "load finish" and "load fail" then end;
    // clicked links are marked "(link)".
    bool webViewShouldStartLoadWithRequest(kit::WebView&, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override {
        heard.push_back("load " + request.url.absoluteString() +
                        (type == kit::WebViewNavigationType::LinkClicked ? " (link)" : ""));
        return true;
    }
    void webViewDidFinishLoad(kit::WebView&) override { heard.push_back("finished"); }
    // The error code is recorded as a number, and the web view test compares it literally.
    void webViewDidFailLoadWithError(kit::WebView&, const kit::Error& error) override {
        heard.push_back("failed " + std::to_string(error.code));
    }

    // Answers in the order they arrived, shared by every dialog in a test.
    std::vector<std::string> heard;
};

class DialogCommandsTest : public support::DriverTest {
protected:
    // Runs the line and, only if it succeeded, runs the loop until idle so that delegate answers
    // and dismissals have happened before the caller checks; a failure keeps its own error.
    kit::driver::Result run(const std::string& line) {
        Outcome outcome = runCommand(line);
        if (outcome.result) outcome.result = kit::driver::runUntilIdle();
        return outcome.result;
    }

    // Presents without animation and waits for idle, so the dialog is on screen before the next
    // command looks for it.
    void present(std::shared_ptr<kit::ViewController> dialog) {
        screen->presentViewController(std::move(dialog), false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }

    // Set as the delegate of every dialog the tests create.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(DialogCommandsTest, MailComposerIsAnsweredAndShownInTheDump) {
    // Before anything is presented, mail has no composer to answer.
    EXPECT_EQ(run("mail send").error, "no mail composer is shown");
    auto composer = kit::MailComposeViewController::create();
    composer->setSubject("Inquiry");
    composer->setToRecipients({"support@example.com"});
    composer->setMailComposeDelegate(listener);
    present(composer);
    // The dump lists the composer with its subject and recipients.
    EXPECT_NE(kit::driver::dumpText().find("mail composer: "), std::string::npos) << kit::driver::dumpText();
    EXPECT_NE(kit::driver::dumpText().find("subject=\"Inquiry\" to=[support@example.com]"), std::string::npos);

    // "mail fail" gives result 3 together with an error, and the composer dismisses itself.
    EXPECT_TRUE(run("mail fail"));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"mail 3 error"});
    EXPECT_EQ(run("mail cancel").error, "no mail composer is shown");  // it was dismissed
}

// install makes a scheme openable, and every install returns the list of all installed
// applications with their schemes and types.
TEST_F(DialogCommandsTest, OpenInMenuOffersTheInstalledApplications) {
    EXPECT_TRUE(run("install Instagram scheme:instagram type:com.instagram.exclusivegram"));
    EXPECT_TRUE(kit::Application::shared().canOpenURL(*kit::URL::parse("instagram://camera")));
    const Outcome listed = runCommand("install Line scheme:line");
    EXPECT_EQ(listed.text,
              "installed applications:\n  Instagram scheme:instagram type:com.instagram.exclusivegram\n"
              "  Line scheme:line\n");

    auto menu = kit::DocumentInteractionController::create(home / "capture.igo");
    menu->setDelegate(listener);
    // Only the first application, installed with a type, appears in the menu; the one installed
    // with only a scheme does not.
    ASSERT_TRUE(menu->presentOpenInMenuFromRect({0, 0, 10, 10}, screen->view(), false));
    EXPECT_NE(kit::driver::dumpText().find("open-in menu: applications=[Instagram]"), std::string::npos)
        << kit::driver::dumpText();
    // Asking for an application the menu does not offer reports the ones it does offer.
    EXPECT_EQ(run("openin Line").error, "the menu does not offer \"Line\" (it offers: Instagram)");
    EXPECT_TRUE(run("openin Instagram"));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"menu closed", "sent to Instagram"}));

    EXPECT_TRUE(run("uninstall Instagram"));
    EXPECT_FALSE(kit::Application::shared().canOpenURL(*kit::URL::parse("instagram://camera")));
    // After the uninstall, no application can take the document, so the menu is not presented.
    EXPECT_FALSE(menu->presentOpenInMenuFromRect({0, 0, 10, 10}, screen->view(), false));  // nothing takes it now
    EXPECT_EQ(run("openin dismiss").error, "no Open-in menu is shown");
    EXPECT_EQ(run("uninstall Instagram").error, "no application \"Instagram\" is installed");
}

TEST_F(DialogCommandsTest, PeoplePickerTakesAPersonThenAValueOnTheCard) {
    // One person with two phones and no emails.
    kit::AddressBook::shared().setPeople(
        {{"Ann", "Lee", kit::MultiValue{{"mobile", "090-1"}, {"home", "03-2"}}, std::nullopt}});
    auto picker = kit::PeoplePickerNavigationController::create();
    picker->setPeoplePickerDelegate(listener);
    present(picker);
    // Choosing a value needs a person's card, which appears only after a person has been picked.
    EXPECT_EQ(run("person phone 0").error, "no person's card is shown (pick a person first)");
    // Indexes are checked against the number of people in the address book.
    EXPECT_EQ(run("person 3").error, "no person 3 (the address book has 1)");
    EXPECT_TRUE(run("person 0"));
    EXPECT_NE(kit::driver::dumpText().find("people picker: card=0 emails=() people=[Ann Lee] phones=[mobile: 090-1, "
                                           "home: 03-2]"),
              std::string::npos)
        << kit::driver::dumpText();
    EXPECT_TRUE(run("person phone 1"));
    // The person has no emails, so index 0 is out of range.
    EXPECT_EQ(run("person email 0").error, "the card shows no such value 0");
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"person Ann", "value 03-2"}));
}

TEST_F(DialogCommandsTest, ImagePickerTakesASamplePictureOrIsCancelled) {
    // Each line gets a new picker, because each answer dismisses the previous one; "picture" with
    // no size gives 640x960.
    for (const char* line : {"picture", "picture 20x10", "picture cancel"}) {
        auto picker = kit::ImagePickerController::create();
        picker->setDelegate(listener);
        present(picker);
        EXPECT_TRUE(run(line)) << line;
    }
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"picture 640x960", "picture 20x10", "picker cancelled"}));
    EXPECT_EQ(run("picture").error, "no image picker is shown");
}

TEST_F(DialogCommandsTest, WebViewsFollowLinksAndEndTheirLoads) {
    // With no web view on the screen, link has nothing to act on.
    EXPECT_EQ(run("link http://example.com").error, "no web view on screen");
    auto web = kit::WebView::create({0, 300, 320, 100});
    web->setDelegate(listener);
    screen->view()->addSubview(web);
    // The web view exists but has not started a load, so there is nothing to finish.
    EXPECT_EQ(run("load finish").error, "no web view on screen is loading");

    // With no view named, the only web view on screen is used.
    EXPECT_TRUE(run("link https://example.com/campaign"));
    EXPECT_TRUE(run("load finish"));
    // Here the web view is named by its class.
    EXPECT_TRUE(run("link WebView https://example.com/rules"));
    EXPECT_TRUE(run("load WebView fail"));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"load https://example.com/campaign (link)", "finished",
                                                         "load https://example.com/rules (link)", "failed -1009"}));
    // "Label" finds the label "Hello", which is rejected because it is not a web view.
    EXPECT_EQ(run("link Label http://example.com").error, "Label \"Hello\" is not a web view");
}

TEST_F(DialogCommandsTest, PushTypesFollowWhatTheDevicePermits) {
    kit::Application::shared().registerForRemoteNotificationTypes(kit::RemoteNotificationTypeAlert |
                                                                  kit::RemoteNotificationTypeSound);
    // The device keeps only the registered types it permits: alert and sound were registered and
    // sound and badge permitted, which leaves sound; the reply lists the permitted words in the
    // order given.
    EXPECT_EQ(runCommand("pushtypes sound badge").text, "push alert types permitted: sound badge\n");
    EXPECT_EQ(kit::Application::shared().enabledRemoteNotificationTypes(), kit::RemoteNotificationTypeSound);
    // "none" permits nothing, so no type stays enabled.
    EXPECT_TRUE(run("pushtypes none"));
    EXPECT_EQ(kit::Application::shared().enabledRemoteNotificationTypes(), kit::RemoteNotificationTypeNone);
}

}  // namespace
}  // namespace device
