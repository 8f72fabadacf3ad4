/*
 * Checks which addresses count as the service's own web pages. Only https pages on exactly the
 * host of the configured web base address qualify, and the host is compared without regard to
 * case. Plain http, a bare or suffixed host, the base address hidden in a query, and non-web
 * schemes are all refused.
 */
#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "core/ServiceWebPage.h"

namespace {

TEST(ServiceWebPage, IsAnHttpsPageOfTheWebBaseAddressesOwnHost) {
    AppSettings::shared().set("web_base_url", "https://www.tavelin.app");
    const struct {
        const char* page;
        bool ours;
    } cases[] = {
        {"https://www.tavelin.app/apply/search", true},
        {"https://WWW.Tavelin.app/special/1.html", true},
        {"http://www.tavelin.app/apply/search", false},
        {"https://tavelin.app/apply/search", false},
        {"https://www.tavelin.app.example/apply/search", false},
        {"https://evil.example/?https://www.tavelin.app/", false},
        {"about:blank", false},
    };
    for (const auto& c : cases) {
        const auto url = kit::URL::parse(c.page);
        ASSERT_TRUE(url) << c.page;
        EXPECT_EQ(isServiceWebPage(*url), c.ours) << c.page;
    }
    // An unparsable base address makes every page foreign; the setting is restored afterwards
    // because settings are shared by later tests.
    AppSettings::shared().set("web_base_url", "not an address");
    EXPECT_FALSE(isServiceWebPage(*kit::URL::parse("https://www.tavelin.app/")));
    AppSettings::shared().set("web_base_url", "https://www.tavelin.app");
}

}  // namespace
