/*
 * Sets up and drives the app's shortcut screens for the tests below. SetUp marks both first-use
 * guides as read, sets a 5.x system version and fills the address book. The helpers then walk from
 * an icon's detail page to the start page, a target row, an address page and the confirmation
 * page, which can also be pushed directly with ready-made link data. Most helpers find the next
 * page with frontAs, so each one expects the previous step's page to be in front. Other helpers
 * answer the browser alert, pop back to the Top tab's root, and read back the service's latest
 * shortcut row and the screens on the stack.
 */
#include "ShortcutScreenFixture.h"

#include <gtest/gtest.h>

#include "detail/IconTopcell.h"
#include "ui/Button.h"
#include "driver/ClassName.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/UserDefaults.h"
#include "shortcut/LinkIconFromAdressViewController.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "shortcut/LinkIconTopViewController.h"
#include "ui/AddressBook.h"
#include "ui/BarButtonItem.h"
#include "ui/FirstResponder.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/TableView.h"
#include "ui/TextField.h"

namespace shortcuttest {

// The base SetUp runs first, so the app is up before defaults, device and address book are
// changed. The two guide flags set to true keep the first-use guide views hidden; StartPage clears
// one of them to show its guide.
void ShortcutScreenTest::SetUp() {
    DetailScreenTest::SetUp();
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(true, "FirstLinkIconRead");
    defaults.setBool(true, "FirstLinkIconCheckRead");
    kit::Device::current().systemVersion = "5.1.1";
    // The order must match kHanako, kTaro and kJiro. The second person has no mail property at all
    // (nullopt), while the third has an empty mail list, and the picker test treats these two
    // cases differently.
    kit::AddressBook::shared().setPeople({
        {"Hanako", "Yamada", kit::MultiValue{{"mobile", "090-1234-5678"}}, kit::MultiValue{{"home", "hanako@example.com"}}},
        {"Taro", "Suzuki", kit::MultiValue{{"mobile", "+81 80 1111 2222"}, {"work", "03-5555-6666"}}, std::nullopt},
        {"Jiro", "", kit::MultiValue{{"mobile", "0701112222"}}, kit::MultiValue{}},
    });
}

// The detail page's first row is scrolled to first so its top cell can be fetched and its OK
// button tapped.
std::shared_ptr<LinkIconTopViewController> ShortcutScreenTest::openStart(int iconID) {
    logIn(kAki);
    auto detail = open(iconID);
    auto path = kit::IndexPath{0, 0};
    detail->detailTable()->scrollToRowAtIndexPath(path, kit::TableViewScrollPosition::Middle, false);
    auto top = std::dynamic_pointer_cast<IconTopcell>(detail->detailTable()->cellForRowAtIndexPath(path));
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value. A failed tap shows up as a null start page for the caller.
    EXPECT_TRUE(top && tapAndSettle(top->ok_button()));
    return frontAs<LinkIconTopViewController>();
}

bool ShortcutScreenTest::chooseTarget(int row) {
    auto start = frontAs<LinkIconTopViewController>();
    if (!start) return false;
    // Target rows live in section 1, since section 0 holds the top cell. The selection result is
    // kept, and settle still runs so any transition ends before the result is reported.
    const bool selected = static_cast<bool>(kit::driver::selectRow(kit::driver::Element(start->link_icon_table_()), {1, row}));
    return settle() && selected;
}

std::shared_ptr<LinkIconFromAdressViewController> ShortcutScreenTest::openAddressPage(int kind) {
    // The sample service offers app search: 1 phone number, 2 mail, 3 the message choice.
    if (!openStart()) return nullptr;
    // Kind to row: mail uses row 2 and phone number uses row 1. SMS and message address both use
    // row 3 and then press the alert's Phone number or Mail button. Any other kind gives null
    // before any row is chosen.
    switch (kind) {
    case 0: chooseTarget(2); break;
    case 1: chooseTarget(1); break;
    case 2:
    case 3:
        chooseTarget(3);
        EXPECT_TRUE(kit::driver::pressAlertButton(kind == 2 ? "Phone number" : "Mail"));
        EXPECT_TRUE(kit::driver::runUntilIdle());
        break;
    default: return nullptr;
    }
    return frontAs<LinkIconFromAdressViewController>();
}

std::shared_ptr<LinkIconSetPageViewController> ShortcutScreenTest::confirmAddress(int kind, const std::string& address) {
    auto page = openAddressPage(kind);
    if (!page) return nullptr;
    // The right bar button is "Done". Failures are only expected here, so a missing confirmation
    // page reaches the caller as null.
    EXPECT_TRUE(kit::driver::type(kit::driver::Element(page->adress_field_()), address));
    EXPECT_TRUE(pressBarButton(page->navigationItem().rightBarButtonItem()));
    return frontAs<LinkIconSetPageViewController>();
}

std::shared_ptr<LinkIconSetPageViewController> ShortcutScreenTest::pushConfirmation(LinkIconData data,
                                                                                    bool isSetToAdress,
                                                                                    bool isFromWebView) {
    // The data and both flags are set on the new page before it is pushed, and the push is not
    // animated. runUntilIdle then lets it finish appearing.
    auto page = LinkIconSetPageViewController::create();
    page->setLink_icon_data(std::move(data));
    page->setIsSetToAdress(isSetToAdress);
    page->setIsFromWebView(isFromWebView);
    front()->navigationController()->pushViewController(page, false);
    EXPECT_TRUE(kit::driver::runUntilIdle());
    return page;
}

void ShortcutScreenTest::confirm(LinkIconSetPageViewController& page) {
    // Return is pressed only while something holds the keyboard. Without that press, the OK tap
    // would land on the keyboard.
    if (kit::FirstResponder::current()) ASSERT_TRUE(kit::driver::pressReturn()) << "the keyboard lies over the OK button";
    ASSERT_TRUE(tapAndSettle(page.ok_buton_()));
    // The alert must be the browser notice before Yes is pressed. Any other alert stops the test
    // here.
    ASSERT_EQ(alertMessage(), "Safari will start up");
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
}

bool ShortcutScreenTest::pressBarButton(const std::shared_ptr<kit::BarButtonItem>& item) {
    // A null item counts as not tapped. settle still runs in either case.
    const bool tapped = item && static_cast<bool>(kit::driver::tap(kit::driver::Element(item)));
    return settle() && tapped;
}

void ShortcutScreenTest::backToRoot() {
    front()->navigationController()->popToRootViewController(false);
    EXPECT_TRUE(kit::driver::runUntilIdle());
}

// wait(1) lets one second pass, so pushes and pops started by a tap can finish.
bool ShortcutScreenTest::settle() { return static_cast<bool>(kit::driver::wait(1)); }

kit::Dict ShortcutScreenTest::lastShortcut() {
    // The row with the highest id is the one the service stored last.
    return store->queryRow("SELECT * FROM shortcuts ORDER BY id DESC LIMIT 1");
}

std::string ShortcutScreenTest::stack() const {
    std::string names;
    // Class names from root to top, joined with " > " with no separator before the first.
    for (const auto& screen : front()->navigationController()->viewControllers())
        names += (names.empty() ? "" : " > ") + kit::driver::className(*screen);
    return names;
}

}  // namespace shortcuttest
