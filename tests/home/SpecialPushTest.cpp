// A pushed campaign address, followed on the Top tab as a banner of the icons page would be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeScreenFixture.h"
#include "LinkScreenDescription.h"
#include "core/ui/ActivityView.h"
#include "driver/SystemEvents.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "home/SpecialViewController.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace hometest {
namespace {

namespace driver = kit::driver;

kit::Dict specialPush(const std::string& address) {
    return kit::Dict{{"aps", kit::Dict{{"alert", kit::Dict{{"loc-key", "TAVELIN_SPECIAL_FORMAT"},
                                                           {"loc-args", kit::Array{"someone", address}}}}}}};
}

using SpecialPush = HomeScreenTest;

TEST_F(SpecialPush, OpensItsLinkByTheBannersRuleAndNoSpinnerOutlivesItsLoad) {
    const struct {
        const char* address;
        const char* opens;  // as the Top tab's front screen shows it
        const char* browser;  // what went to the browser, "" for nothing
        bool spinning;      // a campaign page's busy indicator
    } cases[] = {
        {"https://www.tavelin.app/sp/9", "campaign https://www.tavelin.app/sp/9 #0", "", true},
        // What the page would hand to the browser goes there, and no page is left behind.
        {"HTTP://www.tavelin.app/sp/9", "none", "HTTP://www.tavelin.app/sp/9", false},
        {"http://example.com/plain", "none", "http://example.com/plain", false},
        {"https://www.tavelin.app/sp/9.png", "none", "https://www.tavelin.app/sp/9.png", false},
        // A web address has a host.
        {"https:", "none", "", false},
        {"https://", "none", "", false},
        {"HTTPS://", "none", "", false},
        {"tavelin://tavelin/icon_detail?id=12", "icon 12 single", "", false},
        {"tavelin://tavelin/appli_list", "apps", "", false},
        // Nothing a web view would refuse is pushed.
        {"tavelin://tavelin/icon_detail?id=0", "none", "", false},
        {"tavelin://tavelin/st_category?id=7", "none", "", false},  // not an icons-page command
        {"javascript:alert(1)", "none", "", false},
        {"tel:0312345678", "none", "", false},
        {"file:///etc/hosts", "none", "", false},
        {"data:text/html,<b>hi</b>", "none", "", false},
        {"mailto:a@example.com", "none", "", false},
        {"puzzlegarden://open", "none", "", false},
        {"not a link", "none", "", false},
        {"", "none", "", false},
    };
    kit::Device::current().preferredLanguages = {"en"};
    launch();
    auto navigation = home()->navigationController();
    ASSERT_TRUE(driver::enterBackground());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        navigation->popToRootViewController(false);
        const std::size_t opened = kit::Application::shared().openedURLs().size();
        ASSERT_TRUE(driver::deliverPush(specialPush(c.address)));
        ASSERT_TRUE(driver::runUntilIdle());
        const auto front = navigation->topViewController();
        EXPECT_EQ(front == home() ? "none" : describeLinkScreen(front), c.opens);
        EXPECT_EQ(navigation->viewControllers().size(), front == home() ? 1u : 2u);
        const auto& urls = kit::Application::shared().openedURLs();
        EXPECT_EQ(urls.size() > opened ? urls.back() : "", c.browser);
        if (auto page = std::dynamic_pointer_cast<SpecialViewController>(front))
            EXPECT_EQ(!page->activityView()->isHidden(), c.spinning);
    }
}

}  // namespace
}  // namespace hometest
