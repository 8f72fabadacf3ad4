/*
 * Checks the pages that follow the start page. The tests cover each address kind's title,
 * keyboard, typing filter and the link data it hands to the confirmation page, and the alerts that
 * keep an empty or malformed address on its page. They also cover taking a phone number or mail
 * address from the people picker, and the URL page's behaviour for return, paste, clear and Done.
 * The fixture taps an address page's add button and returns the people picker presented over it,
 * or null when something else is presented.
 */
#include <gtest/gtest.h>

#include "ShortcutScreenFixture.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "shortcut/LinkIconFromAdressViewController.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "shortcut/LinkIconToURLViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/Pasteboard.h"
#include "ui/PeoplePickerNavigationController.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace shortcuttest {
namespace {

class TargetPages : public ShortcutScreenTest {
protected:
    std::shared_ptr<kit::PeoplePickerNavigationController> pickPeople(LinkIconFromAdressViewController& page) {
        EXPECT_TRUE(tapAndSettle(page.add_button_()));
        EXPECT_TRUE(settle());
        return std::dynamic_pointer_cast<kit::PeoplePickerNavigationController>(page.presentedViewController());
    }
};

TEST_F(TargetPages, EachKindHasItsTitleKeyboardTypingRuleAndLink) {
    // shown is the field's text after typing, which also becomes icon_link. link is the expected
    // url_scheme. appliNum is the kind's number in the link data: mail 1, phone 0, and both
    // message kinds 2.
    const struct {
        const char* name;
        int kind;
        const char* title;
        kit::KeyboardType keyboard;
        const char* typed;
        const char* shown;
        const char* link;
        const char* appliNum;
    } cases[] = {
        {"mail", 0, "Mail", kit::KeyboardType::ASCIICapable, "a+b@example.com", "a+b@example.com",
         "mailto:a+b@example.com", "1"},
        {"phone number", 1, "Phone number", kit::KeyboardType::NumbersAndPunctuation, "+81-3 1234", "8131234",
         "tel:8131234", "0"},
        {"SMS", 2, "Message", kit::KeyboardType::NumbersAndPunctuation, "090-1(2)", "09012", "sms://09012", "2"},
        {"message address, any text", 3, "Message", kit::KeyboardType::ASCIICapable, "not a mail", "not a mail",
         "sms:not a mail", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = openAddressPage(c.kind);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title(), c.title);
        EXPECT_EQ(page->adress_field_()->keyboardType(), c.keyboard);
        ASSERT_TRUE(kit::driver::type(kit::driver::Element(page->adress_field_()), c.typed));
        EXPECT_EQ(page->adress_field_()->text(), c.shown);
        ASSERT_TRUE(kit::driver::pressReturn());  // the return key hands off as "Done" does
        ASSERT_TRUE(settle());
        auto confirmation = frontAs<LinkIconSetPageViewController>();
        ASSERT_TRUE(confirmation);
        // Address pages hand off with isSetToAdress true; the URL page hands off with false.
        EXPECT_TRUE(confirmation->isSetToAdress());
        const kit::Dict& data = confirmation->link_icon_data().values;
        EXPECT_EQ(data["url_scheme"].stringValue(), c.link);
        EXPECT_EQ(data["icon_link"].stringValue(), c.shown);
        EXPECT_EQ(data["appli_num"].stringValue(), c.appliNum);
        EXPECT_EQ(data["iconID"].stringValue(), "3");
        // icon_name stays empty because no contact was picked.
        EXPECT_EQ(data["icon_name"].stringValue(), "");
        EXPECT_EQ(confirmation->link_icon_data().icon, page->icon());
        backToRoot();
    }
}

TEST_F(TargetPages, AnEmptyOrMalformedAddressStaysWithItsAlert) {
    const struct {
        const char* name;
        int kind;
        const char* typed;
        const char* message;
    } cases[] = {
        {"empty phone number", 1, "", "Phone number is not registered"},
        {"empty SMS number", 2, "", "Phone number is not registered"},
        {"empty mail", 0, "", "Email address is not registered"},
        {"empty message address", 3, "", "Email address is not registered"},
        {"no mail address", 0, "hanako@", "The email address is incorrect."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = openAddressPage(c.kind);
        ASSERT_TRUE(page);
        // Empty cases type nothing, so Done is pressed on the untouched field.
        if (*c.typed) ASSERT_TRUE(kit::driver::type(kit::driver::Element(page->adress_field_()), c.typed));
        ASSERT_TRUE(pressBarButton(page->navigationItem().rightBarButtonItem()));
        EXPECT_EQ(alertTitle(), "Error");
        EXPECT_EQ(alertMessage(), c.message);
        ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
        // After Yes, the address page is still in front; nothing was pushed.
        EXPECT_EQ(front(), page);
        backToRoot();
    }
}

TEST_F(TargetPages, ThePeoplePickerTakesOneValueShowsTheCardForSeveralAndWarnsOfNone) {
    auto phone = openAddressPage(1);
    ASSERT_TRUE(phone);
    auto picker = pickPeople(*phone);
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->selectPerson(kTaro));  // two numbers: the card, phone numbers only
    EXPECT_EQ(picker->personShown(), kTaro);
    // For a phone page, the card lists phone numbers only.
    EXPECT_EQ(picker->displayedProperties(), std::vector{kit::PersonProperty::Phone});
    ASSERT_TRUE(picker->selectProperty(kTaro, kit::PersonProperty::Phone, 1));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(phone->presentedViewController());
    EXPECT_EQ(phone->adress_field_()->text(), "03-5555-6666");  // as the book has it
    // The name is shown family name first.
    EXPECT_EQ(phone->selected_name_()->text(), "Suzuki Taro");
    ASSERT_TRUE(pressBarButton(phone->navigationItem().rightBarButtonItem()));
    auto confirmation = frontAs<LinkIconSetPageViewController>();
    ASSERT_TRUE(confirmation);
    // The contact's name flows into icon_name and is offered as the shortcut's title.
    EXPECT_EQ(confirmation->link_icon_data().values["icon_name"].stringValue(), "Suzuki Taro");
    EXPECT_EQ(confirmation->icon_title_field_()->text(), "Suzuki Taro");
    backToRoot();

    auto mail = openAddressPage(0);
    ASSERT_TRUE(mail);
    picker = pickPeople(*mail);
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->selectPerson(kTaro));  // no mail property at all: nothing happens
    EXPECT_FALSE(picker->personShown());
    // Neither a card nor an alert appears for a person with no mail property.
    EXPECT_TRUE(alertMessage().empty());
    EXPECT_EQ(mail->presentedViewController(), picker);
    ASSERT_TRUE(picker->selectPerson(kJiro));  // an empty mail list: the alert, the picker stays
    EXPECT_EQ(alertMessage(), "Email address is not registered");
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    EXPECT_EQ(mail->presentedViewController(), picker);
    ASSERT_TRUE(picker->selectPerson(kHanako));  // one address: taken at once
    ASSERT_TRUE(settle());
    // A single mail address is taken without showing the card, and the picker dismisses itself.
    EXPECT_FALSE(mail->presentedViewController());
    EXPECT_EQ(mail->adress_field_()->text(), "hanako@example.com");
    EXPECT_EQ(mail->selected_name_()->text(), "Yamada Hanako");
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(mail->adress_field_()), "x"));  // typing forgets the contact
    EXPECT_EQ(mail->selected_name_()->text(), "");

    picker = pickPeople(*mail);
    ASSERT_TRUE(picker);
    // Cancel dismisses the picker without touching the field.
    picker->cancel();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(mail->presentedViewController());
}

TEST_F(TargetPages, TheURLPageRefusesATypedReturnPastesAndClears) {
    ASSERT_TRUE(openStart());
    ASSERT_TRUE(chooseTarget(4));
    auto page = frontAs<LinkIconToURLViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "URL");
    // The URL field is focused as soon as the page opens.
    EXPECT_TRUE(page->url_field_()->isFirstResponder());
    EXPECT_EQ(page->url_label_()->text(), "Enter URL");
    // Done on an empty field alerts and stays on the page.
    ASSERT_TRUE(pressBarButton(page->navigationItem().rightBarButtonItem()));
    EXPECT_EQ(alertMessage(), "URL has not been entered");
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));

    ASSERT_TRUE(kit::driver::type(kit::driver::Element(page->url_field_()), "http://a\nb"));
    // Text after the newline is dropped.
    EXPECT_EQ(page->url_field_()->text(), "http://a");  // the return closed the keyboard
    EXPECT_FALSE(page->url_field_()->isFirstResponder());
    // Paste fills the field directly, so the newline that typing could not enter stays in the
    // text.
    kit::Pasteboard::general()->setString("https://x.example/\nsecond line");
    ASSERT_TRUE(tapAndSettle(page->pasteButton()));
    EXPECT_EQ(page->url_field_()->text(), "https://x.example/\nsecond line");
    ASSERT_TRUE(tapAndSettle(page->clearButton()));
    EXPECT_EQ(page->url_field_()->text(), "");
    // Paste again to refill the field that was just cleared.
    ASSERT_TRUE(tapAndSettle(page->pasteButton()));
    ASSERT_TRUE(pressBarButton(page->navigationItem().rightBarButtonItem()));
    auto confirmation = frontAs<LinkIconSetPageViewController>();
    ASSERT_TRUE(confirmation);
    // A URL target goes to confirmation with isSetToAdress false and appli_num 3, and the pasted
    // text, newline included, as url_scheme.
    EXPECT_FALSE(confirmation->isSetToAdress());
    EXPECT_EQ(confirmation->link_icon_data().values["url_scheme"].stringValue(), "https://x.example/\nsecond line");
    EXPECT_EQ(confirmation->link_icon_data().values["appli_num"].stringValue(), "3");
}

}  // namespace
}  // namespace shortcuttest
