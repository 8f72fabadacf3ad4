/*
 * Checks the shortcut start page. The tests cover which target rows it lists for each version
 * check, where each row leads, and which selection values it reports to the analytics log. They
 * also cover its first-use guide, help overlay, modal help page and recommended-apps button. The
 * fixture pushes a start page onto the third icon's detail page with a chosen version check,
 * fetches target-row cells from section 1, and collects the logged selection values in log order.
 * It also has a back step that waits for the pop to settle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ShortcutScreenFixture.h"
#include "account/SettingDetailViewController.h"
#include "core/ui/IconImage.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/UserDefaults.h"
#include "shortcut/LinkIconADtopViewController.h"
#include "shortcut/LinkIconADtop_NonJapanViewController.h"
#include "services/ServiceLog.h"
#include "shortcut/LinkIconAppSearchViewController.h"
#include "shortcut/LinkIconFromAdressViewController.h"
#include "shortcut/LinkIconToAdressCell.h"
#include "shortcut/LinkIconToURLViewController.h"
#include "shortcut/LinkIconTopCell.h"
#include "shortcut/LinkIconTopViewController.h"
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/TableView.h"

namespace shortcuttest {
namespace {

class StartPage : public ShortcutScreenTest {
protected:
    // A start page pushed on the detail page with the version check given.
    std::shared_ptr<LinkIconTopViewController> pushStart(int versionCheck) {
        // Unlike openStart, this skips the detail page's top-cell button. It passes the icon id,
        // the detail page's icon and the version check in by hand.
        auto detail = open(detailtest::kThirdIcon);
        auto start = LinkIconTopViewController::create();
        start->setIconID(detailtest::kThirdIcon);
        start->setIcon(detail->icon());
        start->setVersionCheck(versionCheck);
        detail->navigationController()->pushViewController(start, false);
        EXPECT_TRUE(kit::driver::runUntilIdle());
        return start;
    }
    std::shared_ptr<LinkIconToAdressCell> targetRow(LinkIconTopViewController& start, int row) {
        // Scrolled first so the cell of a lower row can be fetched.
        start.link_icon_table_()->scrollToRowAtIndexPath({1, row}, kit::TableViewScrollPosition::Middle, false);
        return std::dynamic_pointer_cast<LinkIconToAdressCell>(start.link_icon_table_()->cellForRowAtIndexPath({1, row}));
    }
    std::vector<std::string> selectionEvents() {
        std::vector<std::string> values;
        // Keeps only the target-selection events and reads their selection attribute, in the order
        // they were logged.
        for (const auto& call : kit::ServiceLog::calls("Analytics"))
            if (call.name == "起動先選択_起動先設定P") values.push_back(call.attributes["選択項目"].stringValue());
        return values;
    }
    void back() {
        // goBack must succeed, and settle lets the pop finish before the next choice.
        ASSERT_TRUE(kit::driver::goBack());
        ASSERT_TRUE(settle());
    }
};

TEST_F(StartPage, TheVersionCheckChoosesTheRowsAndTheNewBadge) {
    // Version check 0 gives four rows and no search row. Version check 1 adds the search row first
    // and names the SMS row "Message", so every later row moves down by one.
    const struct {
        int versionCheck;
        std::vector<std::string> titles;
    } cases[] = {
        {0, {"Phone number", "Mail", "SMS", "URL"}},
        {1, {"URL Search", "Phone number", "Mail", "Message", "URL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.versionCheck);
        auto start = pushStart(c.versionCheck);
        EXPECT_EQ(start->title(), "Set up short-cut links");
        auto& table = *start->link_icon_table_();
        ASSERT_EQ(table.numberOfSections(), 2);
        ASSERT_EQ(table.numberOfRowsInSection(1), static_cast<int>(c.titles.size()));
        for (int row = 0; row < static_cast<int>(c.titles.size()); ++row) {
            auto cell = targetRow(*start, row);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->icon_title_label()->text(), c.titles[static_cast<std::size_t>(row)]);
            // The new badge shows only on row 0, and only when the version check is 1.
            EXPECT_EQ(cell->new_badge_forsearch()->isHidden(), !(row == 0 && c.versionCheck == 1)) << row;
        }
        // Indexing with versionCheck lands on the phone number row in both layouts: row 0 without
        // the search row, row 1 with it.
        EXPECT_EQ(targetRow(*start, c.versionCheck)->icon_description()->text(),
                  "It is possible to call by one tapping to the number you registered ");
        auto top = std::dynamic_pointer_cast<LinkIconTopCell>(table.cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(top);
        EXPECT_EQ(top->icon_image()->layer().cornerRadius, 10);
        // Returns to the root so the second case pushes its start page onto a fresh stack.
        backToRoot();
    }
}

TEST_F(StartPage, EachRowOpensItsPageAndTagsItsChoice) {
    auto start = pushStart(1);
    // The log is reset after the push, so the values compared at the end come only from the
    // choices below.
    kit::ServiceLog::reset();
    ASSERT_TRUE(chooseTarget(0));
    auto search = frontAs<LinkIconAppSearchViewController>();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->iconID(), detailtest::kThirdIcon);
    back();
    ASSERT_TRUE(chooseTarget(1));
    auto phone = frontAs<LinkIconFromAdressViewController>();
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->category_check(), 1);
    EXPECT_EQ(phone->iconID(), detailtest::kThirdIcon);
    EXPECT_EQ(phone->icon(), start->icon());
    back();
    EXPECT_FALSE(start->link_icon_table_()->indexPathForSelectedRow());  // back leaves no row selected
    ASSERT_TRUE(chooseTarget(2));
    // Mail is row 2 and opens the address page with category_check 0.
    EXPECT_EQ(frontAs<LinkIconFromAdressViewController>()->category_check(), 0);
    back();
    ASSERT_TRUE(chooseTarget(4));
    auto url = frontAs<LinkIconToURLViewController>();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->icon(), start->icon());
    back();

    // "Message" opens nothing until one of its two buttons is chosen; it has no cancel button.
    for (const auto& [button, kind] : {std::pair{"Phone number", 2}, std::pair{"Mail", 3}}) {
        ASSERT_TRUE(chooseTarget(3));
        // Choosing Message leaves the start page in front; only the alert appears.
        EXPECT_EQ(front(), start);
        auto alerts = kit::AlertView::shownAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->tag(), 0);
        EXPECT_EQ(alerts[0]->title(), "Confirmation");
        EXPECT_EQ(alerts[0]->message(), "Where do you want to set the shortcut to?");
        ASSERT_EQ(alerts[0]->numberOfButtons(), 2);
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "Phone number");
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(1), "Mail");
        EXPECT_EQ(alerts[0]->cancelButtonIndex(), -1);
        ASSERT_TRUE(kit::driver::pressAlertButton(button));
        ASSERT_TRUE(kit::driver::runUntilIdle());
        // The Phone number button gives kind 2 and the Mail button gives kind 3, the same kinds
        // openAddressPage uses for SMS and message address.
        EXPECT_EQ(frontAs<LinkIconFromAdressViewController>()->category_check(), kind);
        back();
    }
    // Selecting the top cell in section 0 opens nothing but still logs a selection with an empty
    // value.
    ASSERT_TRUE(kit::driver::selectRow(kit::driver::Element(start->link_icon_table_()), {0, 0}));
    EXPECT_EQ(front(), start);
    // One value per selection, in choice order: search, phone number, mail, URL, the Message row
    // twice, then the top cell's empty value. Both Message buttons log the same "SMS" value.
    EXPECT_EQ(selectionEvents(),
              (std::vector<std::string>{"URLスキーム検索", "電話番号", "メールアドレス", "URL", "SMS", "SMS", ""}));
    const auto analytics = kit::ServiceLog::calls("Analytics");
    // The page-view event must also be among the calls logged after the reset.
    EXPECT_TRUE(std::ranges::any_of(analytics, [](const auto& call) { return call.name == "リンク先設定TOP"; }));
}

TEST_F(StartPage, HelpGuideAndRecommendedApps) {
    // With the flag cleared, the first-use guide shows when the page appears. Close hides it and
    // sets the flag back.
    kit::UserDefaults::standard().setBool(false, "FirstLinkIconRead");
    auto start = pushStart(0);
    ASSERT_FALSE(start->Navigation_View_()->isHidden());
    EXPECT_TRUE(start->Help_View_()->isHidden());
    ASSERT_TRUE(tapAndSettle(kit::driver::findView<kit::Button>(kit::driver::byText("Close"))));
    EXPECT_TRUE(start->Navigation_View_()->isHidden());
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("FirstLinkIconRead"));

    ASSERT_TRUE(kit::driver::scroll(kit::driver::Element(start->link_icon_table_()), {0, 400}));
    ASSERT_TRUE(tapAndSettle(start->helpOverlayButton()));
    // The help overlay opens only from its button and closes with its own Close button.
    EXPECT_FALSE(start->Help_View_()->isHidden());
    ASSERT_TRUE(tapAndSettle(kit::driver::findView<kit::Button>(kit::driver::byText("Close"))));
    EXPECT_TRUE(start->Help_View_()->isHidden());

    // The right bar button presents the help page full screen, sliding up, inside its own
    // navigation controller. The help page shows page 1, and its own right bar button dismisses
    // the whole modal.
    ASSERT_TRUE(pressBarButton(start->navigationItem().rightBarButtonItem()));
    auto modal = std::dynamic_pointer_cast<kit::NavigationController>(start->presentedViewController());
    ASSERT_TRUE(modal);
    EXPECT_EQ(modal->modalPresentationStyle(), kit::ModalPresentationStyle::FullScreen);
    EXPECT_EQ(modal->modalTransitionStyle(), kit::ModalTransitionStyle::CoverVertical);
    auto help = std::dynamic_pointer_cast<SettingDetailViewController>(modal->topViewController());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->pageID(), 1);
    ASSERT_TRUE(pressBarButton(help->navigationItem().rightBarButtonItem()));
    EXPECT_FALSE(start->presentedViewController());

    // The first preferred language chooses which recommended-apps page opens: "ja" gets the
    // Japanese page and "en" gets the other one.
    for (const auto& [language, japanese] : {std::pair{"ja", true}, std::pair{"en", false}}) {
        kit::Device::current().preferredLanguages = {language};
        kit::ServiceLog::reset();
        const auto tapped = kit::driver::tap(kit::driver::Element(start->recommendedAppsButton()));
        // When the tap fails, tapped.error carries the reason.
        ASSERT_TRUE(tapped) << tapped.error;
        ASSERT_TRUE(settle());
        EXPECT_EQ(static_cast<bool>(frontAs<LinkIconADtopViewController>()), japanese);
        EXPECT_EQ(static_cast<bool>(frontAs<LinkIconADtop_NonJapanViewController>()), !japanese);
        // The log is reset for each language, so the first analytics call here comes from this
        // tap.
        EXPECT_EQ(kit::ServiceLog::calls("Analytics").at(0).name, "特集枠_TOP");
        back();
    }
}

}  // namespace
}  // namespace shortcuttest
