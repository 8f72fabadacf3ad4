// The ads of the Feed and News tabs in Japan: the feed's own AMoAd and nend ids, the news ad page.
#include <gtest/gtest.h>

#include "FeedMainPageFixture.h"
#include "core/AppSettings.h"
#include "foundation/Device.h"
#include "services/AMoAdView.h"
#include "services/NendAdView.h"
#include "ui/WebView.h"

namespace communitytest {
namespace {

using TabAds = CommunityTabTest;

TEST_F(TabAds, InJapanTheFeedUsesItsOwnBannerIdsAndTheNewsItsAdPage) {
    kit::Device::current().localeCountry = "JP";
    openTab(kFeedTab);
    const auto& banners = feed()->adBanners();
    auto amoad = std::dynamic_pointer_cast<kit::AMoAdView>(banners.slot(0));
    auto nend = std::dynamic_pointer_cast<kit::NendAdView>(banners.slot(2));
    ASSERT_TRUE(amoad);
    ASSERT_TRUE(nend);
    EXPECT_EQ(amoad->sid(), "a3f06c9e2d71b48a5e0c3f97d1b6a24e8c0f5d3a9b7e16c42f8d0a5e3b9c71f6");
    EXPECT_EQ(nend->apiKey(), "3a9f1c7e05b28d64e1a0f7c3b95d2e8a6c04f1b7");
    EXPECT_EQ(nend->spotID(), AppSettings::shared().value("nend_spot_id"));

    openTab(kNewsTab);
    EXPECT_EQ(news()->Ad_webView()->request().url.absoluteString(),
              AppSettings::shared().adWebBaseURL() + "/ad/news_tab.html");
}

}  // namespace
}  // namespace communitytest
