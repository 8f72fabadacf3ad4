/*
 * Exercises LinkIconSetPageViewController, the page that confirms a shortcut's name, picture and
 * target before the icon is sent, on the ShortcutScreenTest fixture. appData builds link data
 * shaped like what the app-search page passes; openApp logs in, opens the third icon and pushes
 * the page for an app target, and openWebAddress does the same for a web target and may type a
 * name. Tests cover which installed scheme an app target takes, the store link offered when none
 * is installed, the reselect prompt for missing link data, and the reply address sent to the
 * browser. Refusals, connection failures and replies arriving after the page has gone must leave
 * the shortcut table, guest allowance and browser untouched. The remaining tests check the default
 * target picture, the drawn captions and the first-visit guide.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ShortcutScreenFixture.h"
#include "TestServer.h"
#include "core/AppSettings.h"
#include "core/GuestAllowance.h"
#include "core/UVIcon.h"
#include "core/ui/ActivityView.h"
#include "core/ui/IconImage.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "services/AdcropsListController.h"
#include "services/ServiceLog.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "shortcut/LinkIconTopViewController.h"
#include "support/PixelRange.h"
#include "ui/AlertView.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScreenDrawing.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Switch.h"
#include "ui/TextField.h"

namespace shortcuttest {
namespace {

// The default iTunes_link: an https store address, which the store test expects to be opened,
// unlike a plain http one.
constexpr const char* kStoreLink = "https://apps.example.com/app/id555";

class ConfirmationPage : public ShortcutScreenTest {
protected:
    // An app found on the app-search page, with these candidate schemes.
    static LinkIconData appData(kit::Array schemes, std::string iTunesLink = kStoreLink) {
        // The name "Birds" becomes the page's title text and store_id 555 is what the store test
        // matches list entries against; no icon object is attached, unlike openWebAddress, which
        // passes the detail page's icon.
        return LinkIconData{kit::Dict{{"icon_name", "Birds"},
                                      {"icon_link", "Birds"},
                                      {"iconID", "3"},
                                      {"icon_image_url", ""},
                                      {"link_image_url", ""},
                                      {"store_id", "555"},
                                      {"iTunes_link", std::move(iTunesLink)},
                                      {"url_schemes_array", std::move(schemes)}},
                            nullptr};
    }
    // Logs in and opens the third icon on every call, so cases in a loop can run back to back
    // after backToRoot.
    std::shared_ptr<LinkIconSetPageViewController> openApp(kit::Array schemes, std::string iTunesLink = kStoreLink) {
        logIn(kAki);
        open(detailtest::kThirdIcon);
        return pushConfirmation(appData(std::move(schemes), std::move(iTunesLink)), false, true);
    }
    // The icon id goes only into the link data; the detail page opened is always the third icon,
    // so an unknown id such as 9999 makes only the send fail. An empty title leaves the name field
    // blank.
    std::shared_ptr<LinkIconSetPageViewController> openWebAddress(int iconID = detailtest::kThirdIcon,
                                                                  std::string title = "News") {
        logIn(kAki);
        auto detail = open(detailtest::kThirdIcon);
        auto page = pushConfirmation(targetLinkData("", "https://news.example.com/", "https://news.example.com/", 3,
                                                    iconID, detail->icon()),
                                     false, false);
        if (!title.empty()) EXPECT_TRUE(kit::driver::type(kit::driver::Element(page->icon_title_field_()), title));
        return page;
    }
    // Returns the newest alert's tag, or -1 when none is shown, so a comparison with a page
    // constant fails plainly when no alert appeared.
    static int frontAlertTag() {
        auto alerts = kit::AlertView::shownAlerts();
        return alerts.empty() ? -1 : alerts.back()->tag();
    }
    // Counted before and after a send to show whether a shortcut row was kept.
    long long shortcuts() { return store->queryRow("SELECT COUNT(*) AS n FROM shortcuts")["n"].integerValue(); }
};

// With birds, fish and http installed, the page takes the first candidate that is neither skipped
// nor uninstalled. In the first case, the http address and tel: are skipped, so birds: wins. HTTP:
// is not skipped because the rule is case-sensitive, and the installed http answers for it, so it
// beats birds:.
TEST_F(ConfirmationPage, AnAppTargetTakesTheFirstInstalledSchemeThatNamesAnApp) {
    kit::Application::shared().setInstalledSchemes({"birds", "fish", "http"});
    const struct {
        const char* name;
        kit::Array candidates;
        const char* chosen;  // "" shows the not-installed alert
    } cases[] = {
        {"web, tel and two installed", {"http://birds.example", "tel:", "birds:", "fish:"}, "birds:"},
        {"each skipped form", {"http:", "https:", "mailto:", "FTP:", "feed:", "tel:", "http://x", "fish:"}, "fish:"},
        {"the skip rule is exact-case", {"HTTP:", "birds:"}, "HTTP:"},
        {"not installed first", {"owl:", "fish:", "birds:"}, "fish:"},
        {"none installed", {"owl:", "cat:"}, ""},
        {"empty list", {}, ""},
        {"not a text", {7, kit::Dict()}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = openApp(c.candidates);
        // An empty expected scheme means no candidate qualified: the not-installed alert must then
        // be in front, otherwise no alert at all.
        EXPECT_EQ(page->url_scheme(), c.chosen);
        EXPECT_EQ(frontAlertTag(), *c.chosen ? -1 : LinkIconSetPageViewController::kNotInstalledAlert);
        if (!*c.chosen) {
            EXPECT_EQ(alertTitle(), "You can't create an icon because this application is not installed.");
            ASSERT_TRUE(kit::driver::pressAlertButton("Back"));  // back to the page before
            ASSERT_TRUE(settle());
            // Pressing Back on the alert removes the confirmation page.
            EXPECT_NE(front(), page);
        }
        // Returning to the root between cases lets the next openApp start from the same place.
        backToRoot();
    }
}

TEST_F(ConfirmationPage, AnAppTargetStartsWithoutGlossAndSendsItsSchemeAndStoreID) {
    kit::Application::shared().setInstalledSchemes({"birds"});
    // Under Korean the caution label starts hidden; the same app target under English shows it.
    kit::Device::current().preferredLanguages = {"ko"};
    auto page = openApp({"birds:"});
    EXPECT_TRUE(page->coutionLabel()->isHidden());
    backToRoot();
    kit::Device::current().preferredLanguages = {"en"};
    page = openApp({"birds:"});
    EXPECT_FALSE(page->coutionLabel()->isHidden());
    // The analytics log must hold a call named after this page's screen.
    const auto screens = kit::ServiceLog::calls("Analytics");
    EXPECT_TRUE(std::ranges::any_of(screens, [](const auto& call) { return call.name == "リンク先設定_確認"; }));
    EXPECT_EQ(page->navigationItem().leftBarButtonItem()->title(), "back");
    EXPECT_EQ(page->icon_title_field_()->text(), "Birds");
    // Gloss starts off for an app target: switch off, overlay hidden and value "0".
    EXPECT_FALSE(page->gross_switch_()->isOn());
    EXPECT_TRUE(page->gross_image_()->isHidden());
    EXPECT_EQ(page->is_gross(), "0");
    ASSERT_TRUE(tapAndSettle(page->gross_switch_()));  // the switch drives the overlay and the value
    EXPECT_FALSE(page->gross_image_()->isHidden());
    EXPECT_EQ(page->is_gross(), "1");
    // After the send, lastShortcut returns the kept row, which must carry the chosen scheme, the
    // store id and gloss 1.
    confirm(*page);
    const kit::Dict kept = lastShortcut();
    EXPECT_EQ(kept["urlscheme"].stringValue(), "birds:");
    EXPECT_EQ(kept["store_id"].stringValue(), "555");
    EXPECT_EQ(kept["is_gross"].intValue(), 1);
    // After the send, the navigation stack holds only these two controllers.
    EXPECT_EQ(stack(), "FirstViewController > AboutIconVIewController");
}

// Builds a list entry from its four texts; the other fields keep their defaults.
kit::AdcropsEntry entry(const char* appId, const char* storeId, const char* title, const char* link) {
    return {.appId = appId, .storeId = storeId, .title = title, .linkURL = link};
}

// The list entry whose store id matches the link data's 555 gives the link opened, and without one
// the link data's own iTunes_link is used. Either is opened only when it is an https or
// store-scheme address; a javascript: link from a matching entry opens nothing and does not fall
// back to the link data's link.
TEST_F(ConfirmationPage, GoToAppStoreOpensTheAdcropsLinkOfTheSameAppOnlyWhenItIsAStoreAddress) {
    const struct {
        const char* name;
        std::vector<kit::AdcropsEntry> list;
        const char* iTunesLink;
        const char* opened;  // "" when nothing opens
    } cases[] = {
        {"the entry of the same store id",
         {entry("1", "444", "Other", "https://track.example/444"), entry("2", "555", "Birds", "https://track.example/555")},
         kStoreLink, "https://track.example/555"},
        {"no entry: the link data's own link", {entry("1", "444", "Other", "https://track.example/444")}, kStoreLink,
         kStoreLink},
        {"the store application's scheme", {}, "itms-apps://itunes.apple.com/app/id555", "itms-apps://itunes.apple.com/app/id555"},
        {"a plain web link is not opened", {}, "http://apps.example.com/app/id555", ""},
        {"nor another scheme", {entry("2", "555", "Birds", "javascript:alert(1)")}, kStoreLink, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::AdcropsListController::setAnswer(c.list);
        // No candidate schemes, so the not-installed alert shows at once and offers the store.
        auto page = openApp({}, c.iTunesLink);
        // Opened addresses are counted from here, so each case adds exactly one or none.
        const std::size_t opened = kit::Application::shared().openedURLs().size();
        ASSERT_TRUE(kit::driver::pressAlertButton("Go to App Store."));
        // mainActivity is shown while the list is fetched and must be hidden once everything
        // settles, whatever the outcome.
        EXPECT_FALSE(page->mainActivity()->isHidden());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(page->mainActivity()->isHidden());
        ASSERT_EQ(kit::Application::shared().openedURLs().size(), opened + (*c.opened ? 1 : 0));
        if (*c.opened) EXPECT_EQ(kit::Application::shared().openedURLs().back(), c.opened);
        EXPECT_NE(front(), page);  // the page went
        backToRoot();
    }
}

TEST_F(ConfirmationPage, AFailedAdcropsListKeepsThePageWhichThenSendsNothing) {
    // The list answer is an error, whose description must appear as the alert's message.
    kit::AdcropsListController::setAnswer(kit::Error{"adcrops", 1, "The list could not be loaded."});
    auto page = openApp({});
    ASSERT_TRUE(kit::driver::pressAlertButton("Go to App Store."));
    ASSERT_TRUE(settle());
    EXPECT_EQ(alertTitle(), "Connection failed.");
    EXPECT_EQ(alertMessage(), "The list could not be loaded.");
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    // After a list failure the page stays; its OK then offers the not-installed alert again
    // instead of sending.
    EXPECT_EQ(front(), page);
    EXPECT_TRUE(page->mainActivity()->isHidden());
    const long long before = shortcuts();
    ASSERT_TRUE(tapAndSettle(page->ok_buton_()));
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(frontAlertTag(), LinkIconSetPageViewController::kNotInstalledAlert);  // offered again
    EXPECT_EQ(shortcuts(), before);
}

TEST_F(ConfirmationPage, RefusalsAndFailuresChangeNothing) {
    // The guest allowance starts at 3 and must still be 3 after every refused or failed send.
    setGuestAllowance(GuestItem::Icon, 3);
    // Browser openings are counted from the start, so nothing opened during the whole test is
    // caught.
    const std::size_t browsed = kit::Application::shared().browserURLs().size();

    // With an empty name, OK only prompts for one; "Yes" closes the prompt without sending.
    auto page = openWebAddress(detailtest::kThirdIcon, "");  // no name: nothing is sent
    ASSERT_TRUE(tapAndSettle(page->ok_buton_()));
    EXPECT_EQ(alertTitle(), "Confirmation");
    EXPECT_EQ(alertMessage(), "Please enter a name of an icon.");
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    backToRoot();

    page = openWebAddress(9999);  // the service refuses
    // The log is reset so the first analytics call seen is the one this send made.
    kit::ServiceLog::reset();
    confirm(*page);
    const auto analytics = kit::ServiceLog::calls("Analytics");
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.front().name, "完了ボタン_確認P");
    // The service's refusal message is shown as it comes, and the page stays in front.
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "Icon not found.");
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    EXPECT_EQ(front(), page);
    EXPECT_EQ(guestAllowance(GuestItem::Icon), 3);

    serviceReachable(false);  // the connection fails
    confirm(*page);
    EXPECT_EQ(alertTitle(), "Connection failed.");
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
    EXPECT_EQ(front(), page);
    serviceReachable(true);

    // The send is started and the page popped before the loop runs, so the reply arrives after the
    // page has gone and must show no alert and open nothing.
    ASSERT_TRUE(tapAndSettle(page->ok_buton_()));  // a reply after the page went is dropped
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    front()->navigationController()->popViewController(false);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
    EXPECT_EQ(kit::Application::shared().browserURLs().size(), browsed);
    EXPECT_EQ(guestAllowance(GuestItem::Icon), 3);
}

// The reply's page goes to the browser only as a web address, with a host: any other is a reply
// the page cannot use, told as one, opening nothing and counting nothing.
TEST_F(ConfirmationPage, OnlyAWebAddressInTheReplyIsOpened) {
    // The allowance goes down only for the accepted address at the end, from 3 to 2.
    setGuestAllowance(GuestItem::Icon, 3);
    auto page = openWebAddress();
    // A local server replaces the API base address, and answered is captured by reference and read
    // when each request arrives, so setting it before a send sets that send's reply.
    loopback::TestServer service;
    std::string answered;
    service.on("POST", "/icon/download", [&answered](const loopback::RecordedRequest&) {
        // A success reply whose result.url is the JSON text held in answered.
        return loopback::Reply{200, R"({"status":1,"result":{"url":)" + answered + "}}"};
    });
    AppSettings::shared().set("api_base_url", service.baseURL());
    // The custom scheme is installed so that it could be opened at all; it still must not be.
    kit::Application::shared().setInstalledSchemes({"puzzlegarden"});
    // Refused: a custom scheme, javascript:, a file, a data address, the app's own scheme, plain
    // text, https with no host, and a bare upper-case scheme.
    for (const char* url : {"puzzlegarden://steal?x=1", "javascript:alert(1)", "file:///etc/passwd",
                            "data:text/html,hi", "tavelin://tavelin/icon_detail?id=1", "not a link", "https://",
                            "HTTPS:"}) {
        SCOPED_TRACE(url);
        // Written as a JSON string, so each address reaches the page as text, quoted and escaped.
        answered = kit::json::write(kit::Value(url));
        const std::size_t opened = kit::Application::shared().openedURLs().size();
        confirm(*page);
        EXPECT_EQ(alertTitle(), "Connection failed.");
        ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
        EXPECT_EQ(kit::Application::shared().openedURLs().size(), opened);
        EXPECT_EQ(guestAllowance(GuestItem::Icon), 3);
        EXPECT_EQ(front(), page);
    }
    // An upper-case https scheme with a host is accepted and handed to the browser exactly as
    // written.
    answered = R"("HTTPS://shortcuts.example.com/page?icon_id=3")";
    confirm(*page);
    ASSERT_TRUE(settle());
    EXPECT_EQ(kit::Application::shared().browserURLs().back(), "HTTPS://shortcuts.example.com/page?icon_id=3");
    EXPECT_EQ(guestAllowance(GuestItem::Icon), 2);
}

// Without link data, a named send ends at the reselect alert and keeps nothing. "No" stays on the
// page, while the link button followed by "Yes" returns to the controller openStart gave.
TEST_F(ConfirmationPage, WithoutATargetThePageOffersToChooseOneAgain) {
    auto start = openStart();
    ASSERT_TRUE(start);
    auto page = pushConfirmation(LinkIconData{}, false, false);  // the installed-app lists push none
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(page->icon_title_field_()), "Nothing"));
    const long long before = shortcuts();
    confirm(*page);
    EXPECT_EQ(frontAlertTag(), LinkIconSetPageViewController::kReselectAlert);
    EXPECT_EQ(alertMessage(), "Do you want to re-select the link?");
    EXPECT_EQ(shortcuts(), before);
    ASSERT_TRUE(kit::driver::pressAlertButton("No"));
    EXPECT_EQ(front(), page);
    ASSERT_TRUE(tapAndSettle(page->icon_link_button_()));
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(front(), start);
}

TEST_F(ConfirmationPage, ASuccessWithoutAnIconDetailPageOpensANewHomeScreen) {
    auto page = openWebAddress();
    // The gloss value and switch start from the detail page's icon.
    EXPECT_EQ(page->is_gross(), std::to_string(page->link_icon_data().icon->is_gross()));
    EXPECT_EQ(page->gross_switch_()->isOn(), page->link_icon_data().icon->is_gross() == 1);
    auto navigation = front()->navigationController();
    // The stack is cut to the root and this page, so no icon detail page lies below it.
    navigation->setViewControllers({navigation->viewControllers().front(), page});
    confirm(*page);
    ASSERT_TRUE(settle());
    // With no detail page to return to, a new FirstViewController is pushed on top.
    EXPECT_EQ(stack(), "FirstViewController > LinkIconSetPageViewController > FirstViewController");
    // rfind at position 0 tests a prefix: the browser got the service's shortcut page for icon 3,
    // possibly with more after it.
    EXPECT_EQ(kit::Application::shared().browserURLs().back().rfind(server->baseURL() + "/shortcut/page?icon_id=3", 0), 0u);
}

// appli_num, as text, indexes ten pictures from "0" to "9", and a missing value counts as "0". So
// "9" gives the last picture, while "10", "-1" or a non-number gives none.
TEST_F(ConfirmationPage, TheDefaultTargetPictureFollowsTheKindWithinTheTable) {
    const struct {
        const char* name;
        kit::Value appliNum;
        const char* picture;  // "" for none
    } cases[] = {
        {"phone", "0", "link_icon_Phone.png"},
        {"URL", "3", "link_icon_URL.png"},
        {"the last", "9", "link_icon_iPod.png"},
        {"missing", kit::Value(), "link_icon_Phone.png"},
        {"past the table", "10", ""},
        {"negative", "-1", ""},
        {"not a number", "mail", ""},
    };
    logIn(kAki);
    open(detailtest::kThirdIcon);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkIconData data = targetLinkData("", "x", "tel:1", 0, detailtest::kThirdIcon, nullptr);
        // A null case value removes the key rather than storing a null.
        if (c.appliNum.isNull())
            data.values.erase("appli_num");
        else
            data.values.set("appli_num", c.appliNum);
        auto page = pushConfirmation(data, true, false);
        auto image = page->linked_icon_image_()->image();
        EXPECT_EQ(image ? image->name() : "", c.picture);
        // Going back to the detail page lets the next case push a fresh page from the same place.
        ASSERT_TRUE(kit::driver::goBack());
        ASSERT_TRUE(settle());
    }
}

// The dark captions lie on a light page: the screen beside "Gloss" is light.
TEST_F(ConfirmationPage, TheCaptionsAreDarkOnALightPage) {
    // The guide is marked as read, so it does not cover the page being drawn.
    kit::UserDefaults::standard().setBool(true, "FirstLinkIconCheckRead");
    openWebAddress();
    const auto gloss = kit::driver::findView<kit::Label>(kit::driver::byText("Gloss"));
    ASSERT_TRUE(gloss);
    // The label's rectangle in window coordinates; the sampled pixel lies two units inside its
    // bottom-right corner.
    const kit::Rect at = gloss->convertRectToWindow(gloss->bounds());
    const auto screen = kit::drawScreen(1);
    const auto p = support::pixel(*screen, static_cast<int>(at.maxX()) - 2, static_cast<int>(at.maxY()) - 2);
    // Weighted luma of red, green and blue; above 160 out of 255 counts as light.
    EXPECT_GT(0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2], 160);
}

// A phone target's number is drawn dark on the light page, under the target's picture.
TEST_F(ConfirmationPage, APhoneTargetsNumberReads) {
    kit::UserDefaults::standard().setBool(true, "FirstLinkIconCheckRead");
    logIn(kAki);
    open(detailtest::kThirdIcon);
    auto page = pushConfirmation(targetLinkData("", "03-1234-5678", "tel:0312345678", 0, detailtest::kThirdIcon, nullptr),
                                 true, false);
    const auto& number = page->link_label_();
    EXPECT_EQ(number->text(), "03-1234-5678");
    const kit::Rect at = number->convertRectToWindow(number->bounds());
    const auto screen = kit::drawScreen(1);
    const auto luminance = [&](int x, int y) {
        const auto p = support::pixel(*screen, x, y);
        return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    };
    double darkest = 255;
    // Every pixel inside the number's rectangle is scanned for the darkest; below 80 shows the
    // digits are drawn dark, while the pixel one unit in from the top-left corner must stay light.
    for (int y = static_cast<int>(at.y()); y < static_cast<int>(at.maxY()); ++y)
        for (int x = static_cast<int>(at.x()); x < static_cast<int>(at.maxX()); ++x) darkest = std::min(darkest, luminance(x, y));
    EXPECT_LT(darkest, 80);
    EXPECT_GT(luminance(static_cast<int>(at.x()) + 1, static_cast<int>(at.y()) + 1), 160);
}

TEST_F(ConfirmationPage, TheGuideShowsUntilClosed) {
    kit::UserDefaults::standard().setBool(false, "FirstLinkIconCheckRead");
    auto page = openWebAddress(detailtest::kThirdIcon, "");
    ASSERT_FALSE(page->Navigation_View_()->isHidden());
    const kit::driver::Element name(page->icon_title_field_());
    // While the guide covers the page, typing into the name field fails.
    EXPECT_FALSE(kit::driver::type(name, "News")) << "the guide lies over the page";
    ASSERT_TRUE(tapAndSettle(kit::driver::findView<kit::Button>(kit::driver::byText("Close"))));
    EXPECT_TRUE(page->Navigation_View_()->isHidden());
    EXPECT_TRUE(kit::driver::type(name, "News"));
    // Closing the guide stores the flag, so later visits skip it.
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("FirstLinkIconCheckRead"));
}

}  // namespace
}  // namespace shortcuttest
