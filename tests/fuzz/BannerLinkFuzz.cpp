// The banner link grammar: the text is the address of a special banner in the top-contents reply
// of each home page, tapped on the launched home screen, and of a link clicked inside a campaign
// page of the service's web host. Each tap and click opens at most one screen, and hands the
// system nothing but a web address.
#include "FuzzSupport.h"
#include "HeadlessApp.h"
#include "LinkChecks.h"
#include "core/AppSettings.h"
#include "core/TVLTopSTData.h"
#include "core/TVLTopWPData.h"
#include "foundation/URL.h"
#include "home/FirstViewController.h"
#include "home/SpecialViewController.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/WebView.h"

namespace {

std::shared_ptr<FirstViewController> home() {
    return std::dynamic_pointer_cast<FirstViewController>(fuzz::topNavigation()->viewControllers().front());
}

// A campaign page of the service's web host showing its page, on a navigation of its own: a
// fresh one for each input, so that no history of its web view builds up from input to input.
struct CampaignPage {
    std::shared_ptr<SpecialViewController> page = SpecialViewController::create();
    std::shared_ptr<kit::NavigationController> navigation;
    CampaignPage() {
        page->setUrl(AppSettings::shared().webBaseURL() + "/special/1.html");
        navigation = kit::NavigationController::create(page);
        page->view();
        page->webView()->finishLoad();
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::checkLeaksAtExit(argc, argv);
    fuzz::launchApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string address(fuzz::text(data, size));
    const kit::Dict reply{{"result", kit::Dict{{"special", kit::Array{kit::Dict{{"id", 1}, {"url", address}}}}}}};
    auto screen = home();
    screen->tvlTopData()->setData(reply);
    screen->tvlWallpaperTopData()->setData(reply);
    screen->tvlStampTopData()->setData(reply);
    auto banner = kit::Button::create();
    banner->setTag(0);
    using Tap = void (FirstViewController::*)(kit::Button&);
    for (const Tap tap : {&FirstViewController::ToSpecialPage, &FirstViewController::ToWPSpecialPage,
                          &FirstViewController::ToSTSpecialPage}) {
        const fuzz::LinkOutcome outcome(fuzz::topNavigation());
        ((*screen).*tap)(*banner);
        FUZZ_CHECK(outcome.holds());
        fuzz::settle();
    }

    if (const auto url = kit::URL::parse(address)) {
        const CampaignPage shown;
        const fuzz::LinkOutcome outcome(shown.navigation);
        shown.page->webView()->clickLink(*url);
        FUZZ_CHECK(outcome.holds());
        fuzz::settle();
    }
    return 0;
}
