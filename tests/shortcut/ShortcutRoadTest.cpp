// The whole road: icon detail → start page → target page → confirmation → the service → the
// browser → back to the icon detail page; then the shortcut's starting link opens the target.
#include <gtest/gtest.h>

#include "ShortcutScreenFixture.h"
#include "core/GuestAllowance.h"
#include "core/ShortcutLaunch.h"
#include "driver/SystemEvents.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/Device.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "services/ServiceLog.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "shortcut/LinkIconToURLViewController.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace shortcuttest {
namespace {

// Adds nothing to ShortcutScreenTest; it only gives the road tests their own suite name.
class ShortcutRoad : public ShortcutScreenTest {};

TEST_F(ShortcutRoad, EachAddressKindMakesAShortcutWhoseStartingLinkOpensTheTarget) {
    const struct {
        const char* name;
        int kind;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"mail", 0, "hanako@example.com", "mailto:hanako@example.com"},
        {"phone number", 1, "0312345678", "tel:0312345678"},
        {"SMS", 2, "09011112222", "sms://09011112222"},
        {"message address", 3, "hanako@example.com", "sms:hanako@example.com"},
    };
    // The zone and the frozen clock fix the launch key, so the key computed before confirm equals
    // the one the app uses while the clock stays frozen.
    kit::Device::current().timeZone = "Asia/Tokyo";
    kit::Clock::freeze(1700000000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = confirmAddress(c.kind, c.typed);
        ASSERT_TRUE(page);
        ASSERT_TRUE(kit::driver::type(kit::driver::Element(page->icon_title_field_()), "Home"));
        // Derived from the same frozen instant the app reads during confirm.
        const std::string key = shortcutLaunchKey(kit::Date::now());
        // The browser list only grows, so this count lets the check below demand exactly one new
        // browser address per case.
        const std::size_t browsed = kit::Application::shared().browserURLs().size();
        confirm(*page);

        EXPECT_EQ(kit::UserDefaults::standard().stringForKey(key), c.stored);
        const kit::Dict kept = lastShortcut();
        // The kept link is the app's own starting URL carrying the launch key. The typed address
        // is not in it; the address lives only in user defaults under that key.
        EXPECT_EQ(kept["urlscheme"].stringValue(), "tavelin://tavelin/starting?key=" + key);
        EXPECT_EQ(kept["title"].stringValue(), "Home");
        EXPECT_EQ(kept["item_id"].intValue(), detailtest::kThirdIcon);
        // No store id is kept for an address shortcut.
        EXPECT_TRUE(kept["store_id"].isNull());
        ASSERT_EQ(kit::Application::shared().browserURLs().size(), browsed + 1);
        // The service's shortcut page gets the icon id plus the starting link as one
        // percent-escaped query value, because the link itself contains "?" and "=".
        EXPECT_EQ(kit::Application::shared().browserURLs().back(),
                  server->baseURL() + "/shortcut/page?icon_id=3&urlscheme=" +
                      kit::percentEscape("tavelin://tavelin/starting?key=" + key));
        // After the browser hand-off, the Top tab is back at the icon detail page with every
        // shortcut screen popped.
        EXPECT_EQ(stack(), "FirstViewController > AboutIconVIewController");

        kit::driver::openURL(shortcutStartingLink(key));  // the delegate answers false: it opened another address
        // Lets the redirect finish before openedURLs is read.
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_EQ(kit::Application::shared().openedURLs().back(), c.stored);
        kit::Clock::advance(1);  // the next shortcut gets its own key
        // Each case starts its road again from the Top tab's first screen.
        backToRoot();
    }
}

// Two shortcuts made within one second: the second takes the next free second's key, so the
// first's stored target survives.
TEST_F(ShortcutRoad, TwoShortcutsMadeWithinASecondKeepTheirOwnTargets) {
    kit::Device::current().timeZone = "Asia/Tokyo";
    std::vector<std::string> keys;
    // A phone number and then a message address, whose stored targets differ. If the second
    // shortcut reused the first key, it would overwrite the first target.
    for (const auto& [kind, typed] : {std::pair{1, "0312345678"}, std::pair{3, "hanako@example.com"}}) {
        auto page = confirmAddress(kind, typed);
        ASSERT_TRUE(page);
        ASSERT_TRUE(kit::driver::type(kit::driver::Element(page->icon_title_field_()), "Home"));
        kit::Clock::freeze(1700000000);  // both made in the same second
        confirm(*page);
        // The key is the text after "key="; the + 4 skips those four characters.
        const std::string link = lastShortcut()["urlscheme"].stringValue();
        keys.push_back(link.substr(link.find("key=") + 4));
        backToRoot();
    }
    // The clock is frozen at the same instant both times, yet the second key ends one second later
    // than the first.
    EXPECT_EQ(keys, (std::vector<std::string>{"20231115071320", "20231115071321"}));
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey(keys[0]), "tel:0312345678");
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey(keys[1]), "sms:hanako@example.com");
}

TEST_F(ShortcutRoad, ALaunchKeyIsTheLocalWallTimeInFourteenDigitsAndTheStoredTargetLosesItsSpaces) {
    kit::Device::current().timeZone = "Asia/Tokyo";
    kit::Clock::freeze(1700000000);  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(shortcutLaunchKey(kit::Date::now()), "20231115071320");
    kit::Device::current().localeLanguage = "th";
    kit::Device::current().localeCountry = "TH";  // a Buddhist-calendar locale keeps the Gregorian year
    EXPECT_EQ(shortcutLaunchKey(kit::Date::now()), "20231115071320");
    // Whatever shortcutLaunchKey produces must pass isShortcutKey.
    EXPECT_TRUE(isShortcutKey(shortcutLaunchKey(kit::Date::now())));

    auto page = openAddressPage(1);
    ASSERT_TRUE(page);
    // The link data is built directly, so the target keeps the spaces that typing on the address
    // page would have filtered out.
    LinkIconData data = targetLinkData("", "+81 3 1234", "tel:+81 3 1234", 0, detailtest::kThirdIcon, nullptr);
    // isSetToAdress true and isFromWebView false: the confirmation handles this as an address
    // target.
    auto confirmation = pushConfirmation(data, true, false);
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(confirmation->icon_title_field_()), "Office"));
    // Frozen again right before confirm, so the launch key is the one checked below.
    kit::Clock::freeze(1700000000);
    // The label shows the link with its spaces; only the stored target loses them.
    EXPECT_EQ(confirmation->link_label_()->text(), "+81 3 1234");
    confirm(*confirmation);
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("20231115071320"), "tel:+8131234");
    kit::driver::openURL(shortcutStartingLink("20231115071320"));  // the delegate answers false: it opened another address
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(kit::Application::shared().openedURLs().back(), "tel:+8131234");
}

TEST_F(ShortcutRoad, AWebAddressGoesOutAsTypedAndTheGuestCounterStopsAtZero) {
    // before is the icon allowance set up front, and after is the text shown once the shortcut is
    // made: two drops to one, zero stays zero.
    const struct {
        const char* name;
        int before;
        int after;
    } counters[] = {{"two left", 2, 1}, {"none left", 0, 0}};
    for (const auto& c : counters) {
        SCOPED_TRACE(c.name);
        setGuestAllowance(GuestItem::Icon, c.before);
        ASSERT_TRUE(openStart());
        ASSERT_TRUE(chooseTarget(4));
        auto url = frontAs<LinkIconToURLViewController>();
        ASSERT_TRUE(url);
        // The URL contains a space, yet the kept urlscheme below equals it unchanged.
        ASSERT_TRUE(kit::driver::type(kit::driver::Element(url->url_field_()), "https://example.com/a b"));
        ASSERT_TRUE(pressBarButton(url->navigationItem().rightBarButtonItem()));
        auto page = frontAs<LinkIconSetPageViewController>();
        ASSERT_TRUE(page);
        // A title made only of spaces is accepted and kept as typed.
        ASSERT_TRUE(kit::driver::type(kit::driver::Element(page->icon_title_field_()), "  "));
        confirm(*page);
        EXPECT_EQ(lastShortcut()["urlscheme"].stringValue(), "https://example.com/a b");
        EXPECT_EQ(lastShortcut()["title"].stringValue(), "  ");
        EXPECT_EQ(guestAllowanceText(GuestItem::Icon), std::to_string(c.after));
        backToRoot();
    }
}

}  // namespace
}  // namespace shortcuttest
