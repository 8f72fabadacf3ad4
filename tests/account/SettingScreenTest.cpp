// The settings screen against the local service: its table, the account search, logout and
// deletion, linking and unlinking the social networks (signed in through the scripted managers)
// and the push switches.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

#include "AccountScreenFixture.h"
#include "Accounts.h"
#include "account/MailPassChengeViewController.h"
#include "account/PushSwitchMask.h"
#include "account/SettingBannerCell.h"
#include "account/SettingSegmentedCell.h"
#include "account/SettingViewController.h"
#include "home/FirstViewController.h"
#include "account/TavelinAccountRegistViewController.h"
#include "community/IconLikeListViewController.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "services/ServiceLog.h"
#include "social/FacebookManager.h"
#include "social/SocialSignIn.h"
#include "social/TCWeiboManager.h"
#include "TwitterKeptSignIn.h"
#include "social/TwitterManager.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScreenDrawing.h"
#include "support/TextContrast.h"
#include "ui/Switch.h"
#include "ui/Toolbar.h"
#include "ui/ViewDrawing.h"
#include "support/GuidesRead.h"
#include "support/PixelRange.h"
#include "support/SocialSessions.h"

namespace accounttest {
namespace {

// Row indices in the social network section; row 2 is the Tencent Weibo row, used by number below.
constexpr int kTwitterRow = 0;
constexpr int kFacebookRow = 1;

// The helpers read the table through its real cells, so a row is scrolled into view before its
// cell is read. Every test opens its own screen on a fresh fixture.
class Settings : public AccountScreenTest {
protected:
    // Logs the user in (by mail, or by the network given) and opens the settings on the Top tab, its
    // first-visit guide read.
    std::shared_ptr<SettingViewController> open(int userID, const char* loginWay = "tavelin") {
        // The session is opened in the store and its token given to the connection, so the
        // screen's requests are answered for this user. loginWay records how the session was
        // opened, which decides which network counts as the login's own.
        const std::string token = service::openSession(*store, userID, loginWay);
        UVConnection::instance().updateToken(token, userID);
        kit::UserDefaults::standard().setBool(true, "Login_Status");
        // Marking the guides read keeps the first-visit guide off the table; the guide tests show
        // the screen without open() to see it.
        support::markGuidesRead();
        auto screen = SettingViewController::create();
        show(screen);
        settle();
        return screen;
    }
    static void settle() { EXPECT_TRUE(kit::driver::wait(1)); }
    static std::shared_ptr<kit::TableViewCell> cell(SettingViewController& screen, int section, int row) {
        auto& table = *screen.setting_table();
        // Cells exist only for visible rows, so the row is scrolled to the middle and laid out
        // before cellForRowAtIndexPath, which can return null for a row out of view.
        table.scrollToRowAtIndexPath({section, row}, kit::TableViewScrollPosition::Middle, false);
        table.layoutSubviews();
        return table.cellForRowAtIndexPath({section, row});
    }
    static std::string detail(SettingViewController& screen, int section, int row) {
        auto shown = cell(screen, section, row);
        // An empty string stands for a row whose cell could not be had.
        return shown ? shown->detailTextLabel()->text() : "";
    }
    static void tapRow(int section, int row) {
        // selectRow acts as a tap on the row; runUntilIdle lets the pushed screen or the alert
        // appear.
        ASSERT_TRUE(kit::driver::selectRow({section, row}));
        kit::driver::runUntilIdle();
    }
    static void answer(const char* button) {
        ASSERT_TRUE(kit::driver::pressAlertButton(button)) << button;
        EXPECT_TRUE(kit::driver::wait(1));
    }
    bool linked(const char* network, const char* snsID, int userID) const {
        const auto owner = service::accountForSocial(*store, network, snsID);
        // True only when the network account exists in the store and belongs to userID; another
        // user's account counts as not linked.
        return owner && owner->id == userID;
    }
    long long storedPushList(int userID) const {
        // push_list is the mask the service stored for the user, compared with the switches and
        // the defaults key.
        return store->queryRow("SELECT push_list FROM users WHERE id = ?", {userID})["push_list"].integerValue();
    }
    // Reads the push switches top to bottom, and a row without a cell counts as off. Row r stands
    // for 16 >> r in the mask, so 21 = 16 + 4 + 1 means rows 0, 2 and 4 are on.
    static std::vector<bool> switches(SettingViewController& screen) {
        std::vector<bool> on;
        for (int row = 0; row < push_mask::kSwitches; ++row) {
            auto shown = std::dynamic_pointer_cast<SettingSegmentedCell>(cell(screen, SettingViewController::kPush, row));
            on.push_back(shown && shown->cell_segmented_controller_()->isOn());
        }
        return on;
    }
    static void toggle(SettingViewController& screen, int row) {
        auto shown = std::dynamic_pointer_cast<SettingSegmentedCell>(cell(screen, SettingViewController::kPush, row));
        ASSERT_TRUE(shown);
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(shown->cell_segmented_controller_())));
        EXPECT_TRUE(kit::driver::wait(1));
    }
    static std::string localized(const char* key) { return kit::Bundle::main().localizedString(key); }
};

TEST_F(Settings, TheTableHasItsSectionsRowsHeightsAndFooter) {
    auto screen = open(kDemo);
    auto& table = *screen->setting_table();
    // Row counts per section, in section order.
    const int rows[] = {1, 3, 3, 2, 5, 1, 5, 2};
    ASSERT_EQ(table.numberOfSections(), 8);
    for (int section = 0; section < 8; ++section) {
        EXPECT_EQ(table.numberOfRowsInSection(section), rows[section]) << section;
        EXPECT_EQ(screen->tableViewHeightForHeaderInSection(table, section), 20);
        // Only each section's first row is measured: 95 high in section 0, 44 elsewhere.
        EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {section, 0}), section == 0 ? 95 : 44);
    }
    auto footer = std::dynamic_pointer_cast<kit::Label>(table.tableFooterView());
    ASSERT_TRUE(footer);
    // The footer shows the bundle version after "version : ".
    EXPECT_EQ(footer->text(), "version : " + kit::Bundle::main().infoValue("CFBundleVersion").stringValue());
    EXPECT_EQ(screen->title(), localized("Settings"));
}

// The rows of a drawn label holding its ink: from the first to the last.
std::pair<int, int> inkedRows(const kit::Image& drawn) {
    // Both stay -1 when nothing is inked.
    int first = -1;
    int last = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (support::pixel(drawn, x, y)[3] > 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// A section header shows its text whole, descenders too, as the same text in a label with room.
TEST_F(Settings, SectionHeadersShowTheirTextWhole) {
    open(kDemo);
    const std::string text = localized("Tavelin's account settings");
    const auto header = kit::driver::findView<kit::Label>(kit::driver::byText(text));
    ASSERT_TRUE(header);
    // roomy has the header's width but is 60 high, so its text is not clipped. Ink heights within
    // one pixel of each other show the header cuts nothing off.
    auto roomy = kit::Label::create({0, 0, header->bounds().width(), 60}, text);
    roomy->setFont(header->font());
    roomy->setTextColor(header->textColor());
    roomy->setBackgroundColor(kit::Color::clear());
    // Both labels are drawn at scale 2.
    const auto shown = inkedRows(*kit::drawView(*header, 2));
    const auto whole = inkedRows(*kit::drawView(*roomy, 2));
    ASSERT_GE(shown.first, 0);
    EXPECT_NEAR(shown.second - shown.first, whole.second - whole.first, 1);
}

TEST_F(Settings, TheBannersFollowTheFirstLanguage) {
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        // The first preferred language picks the banner images: "ja" gets the plain names, and
        // "en" gets "_en" before ".png".
        kit::Device::current().preferredLanguages = {language};
        auto screen = open(kDemo);
        auto banners = std::dynamic_pointer_cast<SettingBannerCell>(cell(*screen, SettingViewController::kBanners, 0));
        ASSERT_TRUE(banners);
        const std::string suffix = std::string(language) == "ja" ? ".png" : "_en.png";
        EXPECT_EQ(banners->leftButton()->backgroundImage()->name(), "setting_twitter_banner" + suffix);
        EXPECT_EQ(banners->rightButton()->backgroundImage()->name(), "setting_facebook_banner" + suffix);
    }
}

TEST_F(Settings, TellYourFriendsEscapesBothTextsAsQueryValues) {
    open(kDemo);
    // Row 4 of the About section opens a mailto URL instead of a screen.
    tapRow(SettingViewController::kAbout, 4);
    const auto& opened = kit::Application::shared().openedURLs();
    ASSERT_FALSE(opened.empty());
    const std::string& url = opened.back();
    const std::string subject = localized("I found a good iPhone applications which I really recommend.");
    const std::string body = localized(
        "I found the iPhone applications which we can make cute short-cut icons.You can download it from the URL "
        "below.");
    // Both texts are localized first, then percent-escaped as query values.
    EXPECT_EQ(url, "mailto://?subject=" + kit::percentEscape(subject) + "&body=" + kit::percentEscape(body));
}

TEST_F(Settings, FriendsOnFacebookOpenOnlyWithAFacebookSession) {
    for (const bool session : {false, true}) {
        SCOPED_TRACE(session ? "session" : "no session");
        // The session is set before open(), and only with it does the Friends row push the
        // Facebook friends list.
        support::setFacebookSessionValid(session);
        auto screen = open(kAki);
        tapRow(SettingViewController::kFriends, 0);
        auto friends = std::dynamic_pointer_cast<IconLikeListViewController>(front());
        EXPECT_EQ(friends != nullptr, session);
        if (friends) EXPECT_EQ(friends->type(), "facebook");
    }
}

// The labels of `root` that lie whole within `area` (window points) and do not read on what is
// drawn under them, each with why.
std::vector<std::string> unreadableLabels(const kit::View& root, kit::Rect area) {
    constexpr double kScale = 2;
    const auto picture = kit::drawScreen(kScale);
    std::vector<std::string> out;
    // Subviews are visited before the view itself, and a view not shown skips its whole subtree.
    // Labels with no text are not checked.
    std::function<void(const kit::View&)> visit = [&](const kit::View& view) {
        if (!view.isShown()) return;
        for (const auto& subview : view.subviews()) visit(*subview);
        const auto* label = dynamic_cast<const kit::Label*>(&view);
        if (!label || label->text().empty()) return;
        const kit::Rect at = label->convertRectToWindow(label->bounds());
        // Only labels wholly inside `area` are checked; one partly outside is skipped, not
        // reported.
        if (at.minX() < area.minX() || at.maxX() > area.maxX() || at.minY() < area.minY() || at.maxY() > area.maxY())
            return;
        // The label's window rectangle is scaled by kScale to match the picture's pixels.
        const kit::Rect pixels(at.x() * kScale, at.y() * kScale, at.width() * kScale, at.height() * kScale);
        // whyUnreadable returns an empty string when the text reads on its background; any other
        // answer is reported with the label's text.
        if (const auto why = support::whyUnreadable(*picture, pixels, label->textColor()); !why.empty())
            out.push_back(label->text() + ": " + why);
    };
    visit(root);
    return out;
}

// The guide's texts, the white section headers and the footer read on what lies under them.
TEST_F(Settings, TheGuideHeadersAndFooterReadOnWhatLiesUnderThem) {
    // Shown without open(), so the guides are unread and the first-visit guide covers the screen;
    // dismissAlerts closes any alert from the first replies.
    auto screen = SettingViewController::create();
    show(screen);
    settle();
    dismissAlerts();
    ASSERT_FALSE(screen->Navigation_View()->isHidden());
    const auto table = screen->setting_table();
    const kit::Rect area = table->convertRectToWindow(table->bounds());
    // The guide's labels are checked within the table's area before the guide is closed.
    EXPECT_EQ(unreadableLabels(*screen->Navigation_View(), area), std::vector<std::string>{});
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText(localized("Close"))));
    std::size_t pages = 0;
    // The table scrolls by half its height per step, the offset capped at the last full screen. A
    // label shorter than half the height is then whole in at least one step.
    for (double y = 0; y < table->contentSize().height; y += table->bounds().height() / 2) {
        table->setContentOffset({0, std::min(y, table->contentSize().height - table->bounds().height())});
        settle();
        const auto lines = unreadableLabels(*table, table->convertRectToWindow(table->bounds()));
        EXPECT_EQ(lines, std::vector<std::string>{}) << "at " << y;
        ++pages;
    }
    // A single step would mean nothing below the top was ever checked.
    EXPECT_GT(pages, 1u) << "the table is longer than the screen";
}

// The guide's panel ends as far below the last view it shows as its first button lies below its
// text: a hidden button leaves no gap.
void expectNoGapUnderTheGuide(const kit::View& guide) {
    // The guide's first subview is its panel; the panel's subviews 0 and 1 are taken as the text
    // and the first button, so it needs at least two.
    const kit::View& panel = *guide.subviews().front();
    double end = 0;
    for (const auto& view : panel.subviews())
        if (!view->isHidden()) end = std::max(end, view->frame().maxY());
    const auto& inside = panel.subviews();
    // The margin under the last shown view must equal the gap between the text and the first
    // button. When the login button is hidden, the panel must shrink by it.
    EXPECT_EQ(panel.bounds().height() - end, inside[1]->frame().y() - inside[0]->frame().maxY());
}

// The first-visit guide offers the login screen to a guest only, as the user is at each appearance.
TEST_F(Settings, TheGuideOffersLoginToAGuestOnly) {
    kit::UserDefaults::standard().setBool(false, "Login_Status");
    auto screen = SettingViewController::create();
    show(screen);
    settle();
    dismissAlerts();  // a guest's account search is refused
    ASSERT_FALSE(screen->Navigation_View()->isHidden());
    EXPECT_FALSE(screen->guideLoginButton()->isHidden());
    expectNoGapUnderTheGuide(*screen->Navigation_View());

    // The same screen becomes a signed-in user's by opening a session. It then appears again when
    // the waiting screen pushed over it is popped, and the guide hides its login button at that
    // appearance.
    const std::string token = service::openSession(*store, kDemo, "tavelin");
    UVConnection::instance().updateToken(token, kDemo);
    kit::UserDefaults::standard().setBool(true, "Login_Status");
    show(std::make_shared<WaitingScreen>());
    navigation()->popViewController(false);
    settle();
    ASSERT_EQ(front(), screen);
    EXPECT_FALSE(screen->Navigation_View()->isHidden());
    EXPECT_TRUE(screen->guideLoginButton()->isHidden());
    expectNoGapUnderTheGuide(*screen->Navigation_View());
    EXPECT_TRUE(kit::driver::tap(kit::driver::byText(localized("Close"))));
    EXPECT_TRUE(screen->Navigation_View()->isHidden());
}

TEST_F(Settings, TheSearchMarksTheMailAccountAndTheLinkedNetworks) {
    // Tencent Weibo has a valid session on the device but no link at the service, so the search
    // ends that session.
    support::setTencentWeiboSessionValid(true);  // not linked at the service: ended
    auto screen = open(kDemo);
    // The mail row shows the account's address with a checkmark. Twitter is known to the service
    // (isGet) but shows not logged in, and Facebook shows not registered.
    EXPECT_EQ(detail(*screen, SettingViewController::kTavelin, 0), "demo@tavelin.test");
    EXPECT_EQ(cell(*screen, SettingViewController::kTavelin, 0)->accessoryType(),
              kit::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(detail(*screen, SettingViewController::kSNS, kTwitterRow), localized("Not logged in"));
    EXPECT_EQ(detail(*screen, SettingViewController::kSNS, kFacebookRow), localized("Not registered"));
    EXPECT_TRUE(screen->networkState(kTwitterRow).isGet);
    EXPECT_FALSE(TCWeiboManager::sharedManager().isSessionValid());
}

TEST_F(Settings, WithoutAMailAccountTheOneRowOpensTheMailSignUpToAdd) {
    service::NewAccount fumi;
    fumi.name = "Fumi";
    fumi.created = "2026-01-01 00:00:00";
    // An account with no mail address, opened as a Twitter login.
    const int id = static_cast<int>(service::addAccount(*store, fumi));
    auto screen = open(id, "twitter");
    // Without a mail address the mail section has one row, which opens the sign-up in its "add"
    // type.
    EXPECT_EQ(screen->setting_table()->numberOfRowsInSection(SettingViewController::kTavelin), 1);
    EXPECT_EQ(detail(*screen, SettingViewController::kTavelin, 0), localized("Not registered"));
    tapRow(SettingViewController::kTavelin, 0);
    auto regist = std::dynamic_pointer_cast<TavelinAccountRegistViewController>(front());
    ASSERT_TRUE(regist);
    EXPECT_EQ(regist->type(), "add");
}

TEST_F(Settings, LogoutAndDeletionEndTheSessionsOnlyWhenTheServiceAgrees) {
    struct Case {
        const char* name;
        int row;
        bool failed;  // the service is gone before the answer
    };
    // The failed cases come first. Each one resets the server and calls restart(), so the next
    // case has a service again.
    for (const Case c : {Case{"failed logout", 0, true}, Case{"failed deletion", 1, true}, Case{"logout", 0, false},
                         Case{"deletion", 1, false}}) {
        SCOPED_TRACE(c.name);
        // The Twitter sign-in and the Tencent Weibo session are set so the test can see that only
        // an agreed logout or deletion ends them.
        servicetest::signInTwitterFromKeptReply();
        auto screen = open(kDemo);
        support::setTencentWeiboSessionValid(true);
        tapRow(SettingViewController::kLogout, c.row);
        // Resetting the server between the row tap and the Yes makes the request fail; the login
        // state and both network sessions then stay as they were.
        if (c.failed) server.reset();
        answer("Yes");
        const bool loggedIn = kit::UserDefaults::standard().boolForKey("Login_Status");
        EXPECT_EQ(loggedIn, c.failed);
        EXPECT_EQ(TwitterManager::sharedManager().isAuthorized(), c.failed);
        EXPECT_EQ(TCWeiboManager::sharedManager().isSessionValid(), c.failed);
        if (c.failed) {
            EXPECT_EQ(alertTitle(), localized("Connection failed."));
            restart();
        } else {
            EXPECT_EQ(UVConnection::instance().getUserID(), 0);
            EXPECT_FALSE(app->loginToolbar()->isHidden());
            // After an agreed logout or deletion the login toolbar shows and the Top tab is
            // selected. Once settled, a new first screen is in front and the settings screen is
            // off the stack.
            EXPECT_EQ(app->tabBarController()->selectedIndex(), 0);
            settle();  // opened on the Top tab: the settings are gone and a new Top screen is in front
            EXPECT_TRUE(std::dynamic_pointer_cast<FirstViewController>(front()));
            const auto& stack = navigation()->viewControllers();
            EXPECT_EQ(std::find(stack.begin(), stack.end(), screen), stack.end());
            // Only deletion (row 1) removes the mail address from the store.
            if (c.row == 1) EXPECT_FALSE(service::hasMailAddress(*store, "demo@tavelin.test"));
        }
        dismissAlerts();
        // The network managers are reset so the next case starts without their sessions.
        resetSocialManagers();
    }
}

TEST_F(Settings, TheNetworkOfTheLoginCannotBeUnlinked) {
    servicetest::signInTwitterFromKeptReply();
    // The session was opened by the Twitter login, so the Twitter row refuses to unlink, and
    // answering the alert leaves the link in the store.
    open(kDemo, "twitter");
    tapRow(SettingViewController::kSNS, kTwitterRow);
    EXPECT_EQ(alertTitle(), localized("Error"));
    EXPECT_EQ(alertMessage(),
              localized("When in log in, the account of Twitter is in use, so you can't cancel this account.If you "
                        "log in again with another account, you can cancel it."));
    answer("Yes");
    EXPECT_TRUE(linked("twitter", "1001", kDemo));
}

TEST_F(Settings, AFacebookSignInLinksTheAccountOrSaysItIsUsed) {
    struct Case {
        const char* name;
        int user;
        const char* facebookID;
        bool linkedAfter;
        const char* detailAfter;
        const char* alert;  // "" for none
    };
    // In the first case the user already owns the Facebook id, so no link request is made. In the
    // second the id belongs to another user and the service refuses it. The third links a new id.
    // An empty alert means none is expected.
    const Case cases[] = {
        {"already linked: no request", kAki, "2001", true, "Logged In", ""},
        {"another user's account", kDemo, "2001", false, "Not registered", "This sns account has already been used."},
        {"new account", kDemo, "2999", true, "Logged In", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared and the friends requests counted after it, so a higher count later
        // shows this case fetched the friends.
        kit::ServiceLog::reset();
        const int friendsAsked = facebookRequests("/me/friends");
        auto screen = open(c.user);
        tapRow(SettingViewController::kSNS, kFacebookRow);
        answer("Yes");
        // answerSignIn plays the network's reply to the sign-in that Yes started: a success with
        // the given id, a name and a token.
        ASSERT_TRUE(answerSignIn("facebook", {SNSSignInAnswer::Kind::Success, c.facebookID, "F", "token"}));
        EXPECT_TRUE(kit::driver::wait(1));
        EXPECT_EQ(linked("facebook", c.facebookID, c.user), c.linkedAfter);
        EXPECT_EQ(detail(*screen, SettingViewController::kSNS, kFacebookRow), localized(c.detailAfter));
        // The Facebook session stays valid only when the account is linked afterwards; an account
        // used by someone else ends it.
        EXPECT_EQ(FacebookManager::sharedManager().isSessionValid(), c.linkedAfter);
        EXPECT_EQ(alertMessage(), *c.alert ? localized(c.alert) : "");
        EXPECT_EQ(facebookRequests("/me/friends") > friendsAsked, c.linkedAfter);  // the friends are fetched
        dismissAlerts();
        resetSocialManagers();
    }
}

TEST_F(Settings, ATwitterSignInIsNotUndoneByTheSearchWhenThePageCloses) {
    auto screen = open(kAki);
    tapRow(SettingViewController::kSNS, kTwitterRow);
    answer("Yes");
    // Twitter's answer carries the screen name that the row then shows.
    ASSERT_TRUE(answerSignIn("twitter", {SNSSignInAnswer::Kind::Success, "1777", "aki_tw", "key"}));
    EXPECT_TRUE(kit::driver::wait(1));
    EXPECT_TRUE(linked("twitter", "1777", kAki));
    EXPECT_TRUE(TwitterManager::sharedManager().isAuthorized());
    EXPECT_EQ(detail(*screen, SettingViewController::kSNS, kTwitterRow), "aki_tw");
}

TEST_F(Settings, ATwitterUnlinkEndsTheSessionOnlyWhenTheServiceConfirms) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "confirmed");
        servicetest::signInTwitterFromKeptReply();
        auto screen = open(kDemo);
        tapRow(SettingViewController::kSNS, kTwitterRow);
        // Deleting the user's social account rows between the tap and the Yes makes the service
        // refuse the unlink, so the local Twitter authorization stays.
        if (refused) store->execute("DELETE FROM social_accounts WHERE user_id = 1");
        answer("Yes");
        EXPECT_EQ(TwitterManager::sharedManager().isAuthorized(), refused);
        EXPECT_EQ(alertTitle(), refused ? localized("Error") : "");
        EXPECT_EQ(detail(*screen, SettingViewController::kSNS, kTwitterRow) == localized("Not registered"), !refused);
        // Either way no link is left in the store: it was unlinked, or the test deleted it.
        EXPECT_FALSE(linked("twitter", "1001", kDemo));
        dismissAlerts();
        resetSocialManagers();
        // The Twitter id is relinked so the next iteration starts linked.
        service::linkSocialAccount(*store, "twitter", "1001", kDemo);
    }
}

TEST_F(Settings, TheSwitchesShowTheStoredMask) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::vector<bool> on;
    };
    // With nothing stored, rows 1 and 3 are on, the mask 10 (8 + 2). 5 = 4 + 1 turns on rows 2 and
    // 4. 77 exceeds 31, the largest mask for five switches, and is shown like nothing stored.
    const Case cases[] = {
        {"none stored", std::nullopt, {false, true, false, true, false}},
        {"31", "31", {true, true, true, true, true}},
        {"5", "5", {false, false, true, false, true}},
        {"not a mask", "77", {false, true, false, true, false}},
    };
    // launch() runs once before the loop; each case then overwrites or removes the key before
    // opening.
    launch();  // the device's registration stores its own mask when none is stored
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& defaults = kit::UserDefaults::standard();
        if (c.stored)
            defaults.setString(*c.stored, push_mask::kDefaultsKey);
        else
            defaults.removeObjectForKey(push_mask::kDefaultsKey);
        auto screen = open(kDemo);
        EXPECT_EQ(switches(*screen), c.on);
        // The screen is popped so the next case opens a fresh one that reads the key again.
        navigation()->popViewController(false);
        kit::driver::runUntilIdle();
    }
}

TEST_F(Settings, AChangeIsStoredOnceConfirmedAndUndoneOtherwise) {
    kit::UserDefaults::standard().setString("5", push_mask::kDefaultsKey);
    auto screen = open(kDemo);
    toggle(*screen, 0);  // Like on: 16 + 5
    // Once the service confirms, both the service and the defaults hold 21.
    EXPECT_EQ(storedPushList(kDemo), 21);
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey(push_mask::kDefaultsKey), "21");
    EXPECT_FALSE(screen->moreIndicator()->superview());

    // With the sessions deleted the next request is refused, so the switch turns back and the
    // stored mask stays 21.
    store->execute("DELETE FROM sessions");
    toggle(*screen, 4);  // refused: back to 21
    EXPECT_EQ(alertTitle(), localized("Error"));
    EXPECT_EQ(switches(*screen), (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey(push_mask::kDefaultsKey), "21");
    EXPECT_FALSE(screen->moreIndicator()->superview());
}

// From the first registration of the device to the switches: the registration stores 31 or 0
// only while nothing is stored (a stored 0 is a choice: all off); the settings then keep the mask
// that the service confirmed.
TEST_F(Settings, TheMaskLivesFromTheRegistrationThroughTheSwitches) {
    auto& device = kit::Application::shared();
    device.setPermittedRemoteNotificationTypes(kit::RemoteNotificationTypeBadge | kit::RemoteNotificationTypeSound);
    launch();
    // With alerts not permitted, the first registration stores 0.
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey(push_mask::kDefaultsKey), "0");

    device.setPermittedRemoteNotificationTypes(kit::RemoteNotificationTypeBadge | kit::RemoteNotificationTypeSound |
                                               kit::RemoteNotificationTypeAlert);
    // A later registration with alerts permitted keeps the stored 0 as the user's choice.
    device.registerForRemoteNotificationTypes(7);
    kit::driver::runUntilIdle();
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey(push_mask::kDefaultsKey), "0");

    auto screen = open(kDemo);
    // From 0, turning row 1 on gives 8, and registering again keeps it.
    toggle(*screen, 1);
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey(push_mask::kDefaultsKey), "8");
    device.registerForRemoteNotificationTypes(7);
    kit::driver::runUntilIdle();
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey(push_mask::kDefaultsKey), "8");

    // Alerts turned off on the device: the next settings turn all off, tell the service and store 0;
    // turning one on then only explains why not.
    navigation()->popViewController(false);
    device.setPermittedRemoteNotificationTypes(kit::RemoteNotificationTypeBadge);
    screen = open(kDemo);
    // With alerts off on the device, opening the settings shows all five switches off and sets the
    // service's mask to 0.
    EXPECT_EQ(switches(*screen), std::vector<bool>(5, false));
    EXPECT_EQ(storedPushList(kDemo), 0);
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey(push_mask::kDefaultsKey), "0");
    // push_list is set to 9 behind the screen. It is still 9 after the toggle, so the refused
    // toggle sent nothing.
    store->execute("UPDATE users SET push_list = 9 WHERE id = 1");
    toggle(*screen, 0);
    EXPECT_EQ(alertTitle(), localized("Tavelin's Push Notification is set to OFF on your device's own settings."));
    EXPECT_EQ(switches(*screen), std::vector<bool>(5, false));
    EXPECT_EQ(storedPushList(kDemo), 9);
    EXPECT_FALSE(screen->moreIndicator()->superview());
}

// One change at a time: a switch tapped while another change is in flight does nothing, and the
// stored mask is always the one the service confirmed.
TEST_F(Settings, EachReplyConfirmsTheMaskItsOwnChangeCarried) {
    kit::UserDefaults::standard().setString("31", push_mask::kDefaultsKey);
    auto screen = open(kDemo);
    auto switchAt = [&](int row) {
        auto shown = std::dynamic_pointer_cast<SettingSegmentedCell>(cell(*screen, SettingViewController::kPush, row));
        // Null for a row that has no cell.
        return shown ? shown->cell_segmented_controller_() : nullptr;
    };
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(switchAt(0))));  // Like off: 15
    // The service is made unreachable after the first tap's request; the second tap, while that
    // change is in flight, must do nothing.
    serviceReachable(false);
    kit::driver::tap(kit::driver::Element(switchAt(1)));  // Comment off (7) would fail to connect
    EXPECT_TRUE(kit::driver::wait(1));
    serviceReachable(true);
    dismissAlerts();

    EXPECT_EQ(storedPushList(kDemo), 15);
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey(push_mask::kDefaultsKey), "15");
    // Only row 0 is off, giving the mask 15; row 1 kept its on state.
    EXPECT_EQ(switches(*screen), (std::vector<bool>{false, true, true, true, true}));
    // No switch is left disabled once the change is done.
    for (int row = 0; row < push_mask::kSwitches; ++row) EXPECT_TRUE(switchAt(row)->isEnabled()) << row;
}

TEST_F(Settings, AfterATencentWeiboSignInTheOverlayShowsOnlyWithASearch) {
    auto screen = open(kAki);
    tapRow(SettingViewController::kSNS, 2);
    answer("Yes");
    ASSERT_TRUE(answerSignIn("tencent", {SNSSignInAnswer::Kind::Success, "3777", "aki_tc", "token"}));
    EXPECT_TRUE(kit::driver::wait(1));
    EXPECT_TRUE(linked("tencent", "3777", kAki));
    // LoadView is the overlay; it is hidden once the sign-in's search is done.
    EXPECT_TRUE(screen->LoadView()->isHidden());

    tapRow(SettingViewController::kBlock, 0);  // covered, then shown again without a search
    ASSERT_TRUE(kit::driver::goBack());
    EXPECT_TRUE(kit::driver::wait(1));
    EXPECT_TRUE(screen->LoadView()->isHidden());
    EXPECT_EQ(detail(*screen, SettingViewController::kSNS, 2), "aki_tc");
}

// An action left for another tab before its reply: the reply is applied all the same.
TEST_F(Settings, AnActionLeftBeforeItsReplyIsApplied) {
    using Screen = std::shared_ptr<SettingViewController>;
    struct Case {
        const char* name;
        int user;
        std::function<void(const Screen&)> start;  // up to the request, not waiting for it
        std::function<void(const Screen&)> applied;  // once the reply has come and the Top tab is shown
    };
    // Builds a start step that opens the mail form (row 1) or the password form (row 2), fills it
    // and taps Change without waiting for the reply.
    auto change = [this](const char* mode, std::function<void(MailPassChengeViewController&)> fill) {
        return [this, mode, fill](const Screen&) {
            tapRow(SettingViewController::kTavelin, std::string(mode) == "mail" ? 1 : 2);
            auto form = frontAs<MailPassChengeViewController>();
            ASSERT_TRUE(form);
            fill(*form);
            ASSERT_TRUE(kit::driver::tap(kit::driver::byText(localized("Change"))));
        };
    };
    // The cases run in order on shared data. The mail case sets a new address, which the password
    // case then signs in with and the deletion case finds removed. The stored mask 10 (rows 1 and
    // 3) becomes 11 when row 4 goes on.
    const Case cases[] = {
        {"push switch", kDemo, [](const Screen& screen) {
             auto shown = std::dynamic_pointer_cast<SettingSegmentedCell>(cell(*screen, SettingViewController::kPush, 4));
             ASSERT_TRUE(shown);
             ASSERT_TRUE(kit::driver::tap(kit::driver::Element(shown->cell_segmented_controller_())));
         },
         [this](const Screen& screen) {
             EXPECT_EQ(storedPushList(kDemo), 11);
             EXPECT_EQ(kit::UserDefaults::standard().stringForKey(push_mask::kDefaultsKey), "11");
             EXPECT_FALSE(screen->moreIndicator()->superview());
         }},
        {"mail address", kDemo,
         change("mail", [](MailPassChengeViewController& form) { form.mail_field()->setText("new@tavelin.test"); }),
         [this](const Screen& screen) {
             EXPECT_TRUE(service::hasMailAddress(*store, "new@tavelin.test"));
             EXPECT_EQ(front(), screen);
         }},
        {"password", kDemo,
         change("password",
                [](MailPassChengeViewController& form) {
                    form.now_pass_field()->setText("demo1234");
                    form.pass_field()->setText("secret1");
                    form.check_pass_field()->setText("secret1");
                }),
         [this](const Screen& screen) {
             EXPECT_TRUE(passwordSignsIn(*store, "new@tavelin.test", "secret1"));
             EXPECT_EQ(front(), screen);
         }},
        {"Facebook unlink", kAki,
         [](const Screen&) {
             tapRow(SettingViewController::kSNS, kFacebookRow);
             ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
         },
         [this](const Screen& screen) {
             EXPECT_FALSE(linked("facebook", "2001", kAki));
             EXPECT_FALSE(FacebookManager::sharedManager().isSessionValid());
             EXPECT_TRUE(screen->LoadView()->isHidden());
         }},
        {"Tencent Weibo link", kDemo,
         [this](const Screen&) {
             tapRow(SettingViewController::kSNS, 2);
             ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
             social->tencent->standIn.grant("3888", "demo_tc", "token");
             ASSERT_TRUE(answerSocialSignIn("tencent", {SNSSignInAnswer::Kind::Success, "3888", "demo_tc", "token"}));
         },
         [this](const Screen& screen) {
             EXPECT_TRUE(linked("tencent", "3888", kDemo));
             EXPECT_EQ(detail(*screen, SettingViewController::kSNS, 2), "demo_tc");
             EXPECT_TRUE(screen->LoadView()->isHidden());
         }},
        {"logout", kDemo,
         [](const Screen&) {
             tapRow(SettingViewController::kLogout, 0);
             ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
         },
         [](const Screen&) {
             EXPECT_FALSE(kit::UserDefaults::standard().boolForKey("Login_Status"));
             EXPECT_EQ(UVConnection::instance().getUserID(), 0);
         }},
        {"deletion", kDemo,
         [](const Screen&) {
             tapRow(SettingViewController::kLogout, 1);
             ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
         },
         [this](const Screen&) {
             EXPECT_FALSE(kit::UserDefaults::standard().boolForKey("Login_Status"));
             EXPECT_FALSE(service::hasMailAddress(*store, "new@tavelin.test"));
         }},
    };
    kit::UserDefaults::standard().setString("10", push_mask::kDefaultsKey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A valid Facebook session only for the user whose Facebook account is linked, which the
        // unlink case needs.
        support::setFacebookSessionValid(c.user == kAki);
        auto screen = open(c.user);
        c.start(screen);
        ASSERT_TRUE(kit::driver::selectTab(1));  // before the reply has been read
        EXPECT_TRUE(kit::driver::wait(1));
        dismissAlerts();
        app->tabBarController()->setSelectedIndex(0);  // a logout has shown it already
        EXPECT_TRUE(kit::driver::wait(1));
        c.applied(screen);
        resetSocialManagers();
        // Back to the root so the next case opens a new settings screen.
        navigation()->popToRootViewController(false);
        kit::driver::runUntilIdle();
    }
}

}  // namespace
}  // namespace accounttest
