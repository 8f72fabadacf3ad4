/*
 * Checks the help pages in two parts. A table sets page IDs, manual indexes and languages against
 * the address helpPage gives, whether the page is posted and whether it offers the inquiry. The
 * viewer screen then loads that page in its web view and empties the URL cache once per opening.
 * It shows a busy overlay while loading and, when shown modally, puts an Inquiry or Close button
 * on the right.
 */
#include <gtest/gtest.h>

#include "AccountScreenFixture.h"
#include "account/AAMFeedbackViewController.h"
#include "account/HelpPages.h"
#include "account/SettingDetailViewController.h"
#include "core/AppSettings.h"
#include "core/ui/ActivityView.h"
#include "driver/WebPages.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/URLCache.h"
#include "ui/WebView.h"

namespace accounttest {
namespace {

// One row of the page table; an empty address means helpPage gives nothing, and one starting with
// "http" is compared whole instead of after the web base.
struct PageCase {
    int pageID;
    int manualIndex;
    const char* language;
    const char* address;  // after the web base; "" none; a whole address for outside pages
    bool post;
    bool inquiry;
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << "page " << c.pageID << " index " << c.manualIndex << " in " << c.language;
}

class HelpPageTable : public testing::TestWithParam<PageCase> {};

TEST_P(HelpPageTable, GivesThePageAndHowItIsAsked) {
    const PageCase& c = GetParam();
    const auto page = helpPage(c.pageID, c.manualIndex, c.language);
    if (std::string(c.address).empty()) {
        EXPECT_FALSE(page);
        return;
    }
    ASSERT_TRUE(page);
    const std::string address = c.address;
    const std::string expected =
        address.starts_with("http") ? address : AppSettings::shared().webBaseURL() + address;
    EXPECT_EQ(page->address, expected);
    EXPECT_EQ(page->post, c.post);
    EXPECT_EQ(page->inquiry, c.inquiry);
}

// Page 3 depends on the language, and an unlisted one such as "fr" expects the English page. Pages
// 4, 5, 13 and -1 give no page, and 11 and 12 take the manual index into their address.
INSTANTIATE_TEST_SUITE_P(
    Pages, HelpPageTable,
    testing::Values(PageCase{0, 0, "en", "/rule", true, false}, PageCase{1, 0, "en", "/manual", true, false},
                    PageCase{2, 0, "en", "/faq", true, true},
                    PageCase{3, 0, "ja", "https://company.tavelin.app", false, false},
                    PageCase{3, 0, "zh-Hant", "/company/index_zh-Hant.html", false, false},
                    PageCase{3, 0, "ko", "/company/index_ko.html", false, false},
                    PageCase{3, 0, "en", "/company/index_en.html", false, false},
                    PageCase{3, 0, "fr", "/company/index_en.html", false, false}, PageCase{4, 0, "en", "", false, false},
                    PageCase{5, 0, "en", "", false, false}, PageCase{6, 0, "en", "/manual/page/6", true, false},
                    PageCase{7, 0, "en", "/manual/page/7", true, false},
                    PageCase{8, 0, "en", "/manual/page/3", true, false},
                    PageCase{9, 0, "en", "https://twitter.com/tavelin_app", false, false},
                    PageCase{10, 0, "en", "https://www.facebook.com/tavelin.app", false, false},
                    PageCase{11, 10, "en", "/manual/page/10", true, false},
                    PageCase{12, 5, "en", "/faq/#5", true, true}, PageCase{13, 0, "en", "", false, false},
                    PageCase{-1, 0, "en", "", false, false}),
    [](const testing::TestParamInfo<PageCase>& info) {
        // Test names allow only letters, digits and underscores, so the hyphen is dropped and a
        // negative ID is spelled out: page 3, index 0, "zh-Hant" gives "Page3Index0InzhHant", and
        // page -1 gives "PageMinus1Index0Inen".
        const int page = info.param.pageID;
        std::string language = info.param.language;
        std::erase(language, '-');
        return (page < 0 ? "PageMinus" + std::to_string(-page) : "Page" + std::to_string(page)) + "Index" +
               std::to_string(info.param.manualIndex) + "In" + language;
    });

class HelpViewer : public AccountScreenTest {
protected:
    // Shows a non-modal viewer on the current navigation, with its page and index set before
    // show().
    std::shared_ptr<SettingDetailViewController> open(int pageID, int manualIndex = 0) {
        auto viewer = SettingDetailViewController::create();
        viewer->setPageID(pageID);
        viewer->setManualIndex(manualIndex);
        show(viewer);
        return viewer;
    }
};

TEST_F(HelpViewer, AServicePageIsPostedWithTheLocaleAfterTheCacheIsEmptied) {
    // The first preferred language is the one sent: "ja" comes first, so the body says locale=ja.
    kit::Device::current().preferredLanguages = {"ja", "en"};
    launch();
    // The counter counts cache emptyings, so only its change matters: opening the page adds
    // exactly one.
    const int emptied = kit::URLCache::sharedURLCache().removeAllCachedResponsesCount();
    auto viewer = open(11, 10);
    const kit::URLRequest& request = viewer->webView()->request();
    EXPECT_EQ(request.url.absoluteString(), AppSettings::shared().webBaseURL() + "/manual/page/10");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(kit::stringFromData(request.body), "locale=ja");
    EXPECT_EQ(kit::URLCache::sharedURLCache().removeAllCachedResponsesCount(), emptied + 1);
    EXPECT_FALSE(viewer->activityView()->isHidden());
    EXPECT_TRUE(viewer->webView()->isLoading());
    EXPECT_EQ(viewer->title(), "");
    // Shown without setIsShowModalView, the viewer has no right button.
    EXPECT_FALSE(viewer->navigationItem().rightBarButtonItem());

    // Back and forward follow the history; none of them empties the cache again.
    ASSERT_TRUE(kit::driver::finishLoad());
    // With only the first page loaded there is no history to go back to; following a link enables
    // Back, and going back enables Forward instead.
    kit::driver::runUntilIdle();
    EXPECT_FALSE(viewer->goBackButton()->isEnabled());
    ASSERT_TRUE(kit::driver::clickLink(AppSettings::shared().webBaseURL() + "/manual/page/11"));
    ASSERT_TRUE(kit::driver::finishLoad());
    kit::driver::runUntilIdle();
    EXPECT_TRUE(viewer->goBackButton()->isEnabled());
    viewer->pushBackButton(*viewer->goBackButton());
    ASSERT_TRUE(kit::driver::finishLoad());
    kit::driver::runUntilIdle();
    EXPECT_FALSE(viewer->goBackButton()->isEnabled());
    EXPECT_TRUE(viewer->goForwardButton()->isEnabled());
    viewer->pushReloadButton(*viewer->goBackButton());
    // Still a single emptying after the link, Back and the reload.
    EXPECT_EQ(kit::URLCache::sharedURLCache().removeAllCachedResponsesCount(), emptied + 1);
}

TEST_F(HelpViewer, TheCompanyPageIsFetchedByLanguageWithGet) {
    kit::Device::current().preferredLanguages = {"zh-Hant"};
    // This test does not launch; the page 3 address follows the preferred language, and it is
    // fetched with GET and no body.
    auto viewer = open(3);
    EXPECT_EQ(viewer->webView()->request().url.absoluteString(),
              AppSettings::shared().webBaseURL() + "/company/index_zh-Hant.html");
    EXPECT_EQ(viewer->webView()->request().method, "GET");
    EXPECT_TRUE(viewer->webView()->request().body.empty());
}

TEST_F(HelpViewer, TheOverlayGoesWhenThePageFailsOrThereIsNoPage) {
    auto viewer = open(0);
    ASSERT_TRUE(kit::driver::failLoad());
    kit::driver::runUntilIdle();
    // The overlay may be hidden or faded to zero alpha; either counts as gone.
    EXPECT_TRUE(viewer->activityView()->isHidden() || viewer->activityView()->alpha() == 0);
    // Pages 4 and 5 have no page in the table and 99 lies beyond it, so nothing is loaded and the
    // overlay is hidden.
    for (int page : {4, 5, 99}) {
        auto empty = open(page);
        EXPECT_TRUE(empty->activityView()->isHidden()) << page;
        EXPECT_FALSE(empty->webView()->isLoading()) << page;
    }
}

TEST_F(HelpViewer, TheQuestionsPagesOfferTheInquiryInPlaceOfClose) {
    launch();
    // Pages 2 and 12 are questions pages (inquiry in the table) and get Inquiry; page 1 keeps
    // Close. Each round dismisses its modal so the next can be presented.
    for (int page : {2, 12, 1}) {
        auto viewer = SettingDetailViewController::create();
        viewer->setPageID(page);
        viewer->setIsShowModalView(true);
        auto modal = kit::NavigationController::create(viewer);
        app->navigationController()->presentViewController(modal, false);
        kit::driver::runUntilIdle();
        const auto button = viewer->navigationItem().rightBarButtonItem();
        ASSERT_TRUE(button) << page;
        EXPECT_EQ(button->title(), page == 1 ? "Close" : "Inquiry") << page;
        if (page == 12) {
            // Only page 12 is tapped: the inquiry form comes up in its own navigation controller
            // presented by the viewer.
            viewer->PushInquiryButton(*button);
            kit::driver::runUntilIdle();
            auto form = std::dynamic_pointer_cast<kit::NavigationController>(viewer->presentedViewController());
            ASSERT_TRUE(form);
            EXPECT_TRUE(std::dynamic_pointer_cast<AAMFeedbackViewController>(form->topViewController()));
        }
        modal->dismissViewController(false);
        kit::driver::runUntilIdle();
    }
}

}  // namespace
}  // namespace accounttest
