/*
 * Checks the inquiry form, starting with the device names it puts in the mail. The form is
 * presented modally over the root navigation. Its Mail button opens a mail composer filled with
 * the chosen topic, the typed description, and the device, system, application and user facts.
 * SetUp switches mail sending on and fixes the device, so the message body is predictable. The
 * answer given to the composer decides whether the form stays or closes.
 */
#include <gtest/gtest.h>

#include "AccountScreenFixture.h"
#include "account/AAMFeedbackTopicsViewController.h"
#include "account/AAMFeedbackViewController.h"
#include "core/AppSettings.h"
#include "core/UVConnection.h"
#include "driver/Dialogs.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ScreenDrawing.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextLayout.h"

namespace accounttest {
namespace {

TEST(InquiryDevice, NamesAModelOrShowsItsIdentifier) {
    struct Case {
        const char* machine;
        const char* name;
    };
    // Known identifiers map to model names and "x86_64" to the simulator; an unknown one comes
    // back as it is, and an empty one stays empty.
    for (const Case c : {Case{"iPhone5,3", "iPhone 5"}, Case{"iPhone1,1", "iPhone 1G"}, Case{"iPad2,3", "iPad 2 (CDMA)"},
                         Case{"x86_64", "iPhone Simulator"}, Case{"iPhone9,9", "iPhone9,9"}, Case{"", ""}})
        EXPECT_EQ(AAMFeedbackViewController::_platformString(c.machine), c.name) << c.machine;
}

class InquiryMail : public AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        // Whether mail can be sent is static state, so it is put back in TearDown after the test
        // that turns it off.
        kit::MailComposeViewController::setCanSendMail(true);
        kit::Device::current().machine = "iPhone5,3";
        kit::Device::current().systemVersion = "6.1.4";
    }
    void TearDown() override {
        kit::MailComposeViewController::setCanSendMail(true);
        AccountScreenTest::TearDown();
    }
    std::shared_ptr<AAMFeedbackViewController> present() {
        launch();
        form = AAMFeedbackViewController::create();
        form->setToRecipients({AppSettings::shared().supportMailAddress()});
        modal = kit::NavigationController::create(form);
        app->navigationController()->presentViewController(modal, false);
        kit::driver::runUntilIdle();
        return form;
    }
    void typeDescription(const std::string& text) {
        ASSERT_TRUE(kit::driver::type(kit::driver::Element(form->descriptionTextView()), text));
        kit::driver::runUntilIdle();
    }
    std::shared_ptr<kit::MailComposeViewController> send() {
        // Presses the form's right button as a tap would; null is returned when no composer is
        // presented, as when mail cannot be sent.
        form->nextDidPress(*form->navigationItem().rightBarButtonItem());
        kit::driver::runUntilIdle();
        return std::dynamic_pointer_cast<kit::MailComposeViewController>(form->presentedViewController());
    }
    double descriptionRowHeight() {
        return form->tableViewHeightForRowAtIndexPath(*form->tableView(), kit::IndexPath{0, 1});
    }
    std::shared_ptr<AAMFeedbackViewController> form;
    std::shared_ptr<kit::NavigationController> modal;
};

TEST_F(InquiryMail, AnEmptyFormSendsTheFactsWithUserZero) {
    present();
    // The application's own texts, installed by its launch.
    EXPECT_EQ(form->title(), "Inquiry");
    EXPECT_EQ(form->navigationItem().rightBarButtonItem()->title(), "Mail");
    EXPECT_FALSE(form->descriptionPlaceHolder()->isHidden());
    // 88 is the description row's height with no text.
    EXPECT_EQ(descriptionRowHeight(), 88);
    // Nothing is typed and nobody is signed in, so the body starts with blank lines and ends with
    // user 0.
    const auto composer = send();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->toRecipients(), std::vector<std::string>{"support@tavelin.app"});
    EXPECT_EQ(composer->subject(), "Tavelin: Question");
    EXPECT_EQ(composer->messageBody(),
              "\n\n\nDevice:\niPhone 5\n\niOS:\n6.1.4\n\nApp:\nTavelin 1.0\n\nUserID:\n0");
}

TEST_F(InquiryMail, TheChosenTopicAndTextSurviveACancelledMailAndASentOneClosesTheForm) {
    // Signed in as user 3, whose ID then ends the body.
    signIn(3);
    present();
    typeDescription("It stops.\nEvery time.\nOn the third page.\nAfter a like.\nThen nothing.");
    EXPECT_TRUE(form->descriptionPlaceHolder()->isHidden());
    EXPECT_GT(descriptionRowHeight(), 88);

    // The first row opens the topic list; choosing its third row ticks it but leaves the list open
    // until it is popped.
    ASSERT_TRUE(kit::driver::selectRow(kit::IndexPath{0, 0}));
    kit::driver::runUntilIdle();
    auto topics = std::dynamic_pointer_cast<AAMFeedbackTopicsViewController>(modal->topViewController());
    ASSERT_TRUE(topics);
    ASSERT_TRUE(kit::driver::selectRow(kit::IndexPath{0, 2}));
    kit::driver::runUntilIdle();
    EXPECT_EQ(topics->tableView()->cellForRowAtIndexPath({0, 2})->accessoryType(),
              kit::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(modal->topViewController(), topics);  // the list stays open
    modal->popViewController(false);
    kit::driver::runUntilIdle();
    EXPECT_EQ(form->tableView()->cellForRowAtIndexPath({0, 0})->detailTextLabel()->text(),
              "Bug report");

    auto composer = send();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->subject(), "Tavelin: Bug report");
    EXPECT_TRUE(composer->messageBody().starts_with("It stops.\n"));
    EXPECT_TRUE(composer->messageBody().ends_with("UserID:\n3"));
    // A cancelled mail leaves the form presented with its text and topic.
    ASSERT_TRUE(kit::driver::answerMail(kit::MailComposeResult::Cancelled));
    kit::driver::wait(1);
    EXPECT_EQ(app->navigationController()->presentedViewController(), modal);
    EXPECT_EQ(form->descriptionText(), "It stops.\nEvery time.\nOn the third page.\nAfter a like.\nThen nothing.");
    EXPECT_EQ(form->selectedTopicsIndex(), 2);

    ASSERT_TRUE(send());
    ASSERT_TRUE(kit::driver::answerMail(kit::MailComposeResult::Sent));
    // The composer and the form each leave after their own one-second wait, so two waits are
    // needed.
    kit::driver::wait(1);  // the composer goes, then the form
    kit::driver::wait(1);
    EXPECT_FALSE(app->navigationController()->presentedViewController());
}

// A keystroke lays the description out once: the view's content size and the row's height share
// the layout, and the screen drawn after the typing lays it out once more at most.
TEST_F(InquiryMail, AKeystrokeLaysTheTextOutOnce) {
    present();
    std::string text;
    while (text.size() < 600) text += "The third page stops after a like. ";
    typeDescription(text);
    const double height = descriptionRowHeight();
    const std::size_t before = kit::textLayoutCount();
    typeDescription("0123456789");
    // Ten keystrokes allow ten layouts: one each, shared by the content size and the row height.
    EXPECT_LE(kit::textLayoutCount() - before, 10u);
    EXPECT_GE(descriptionRowHeight(), height);
    const std::size_t typed = kit::textLayoutCount();
    kit::drawScreen(1);
    kit::drawScreen(1);
    EXPECT_LE(kit::textLayoutCount() - typed, 40u) << "the screen's texts, once each";
}

TEST_F(InquiryMail, AFailedMailOrNoMailAccountShowsTheErrorAndKeepsTheForm) {
    present();
    ASSERT_TRUE(send());
    ASSERT_TRUE(kit::driver::answerMail(kit::MailComposeResult::Failed));
    kit::driver::runUntilIdle();
    EXPECT_EQ(alertMessage(), "The mail could not be sent.");
    dismissAlerts();
    EXPECT_EQ(app->navigationController()->presentedViewController(), modal);

    // With no mail account no composer appears, and the same error is shown.
    kit::MailComposeViewController::setCanSendMail(false);
    EXPECT_FALSE(send());
    EXPECT_EQ(alertMessage(), "The mail could not be sent.");
}

}  // namespace
}  // namespace accounttest
