// The Tencent Weibo sign-in page's redirect: any address the page is sent to is taken as the
// token text only when it is the expected redirect address and its fragment carries this
// sign-in's state and grants a token the engine takes; the token text is then that fragment, and
// never holds the "#".
#include <string>

#include "FuzzSupport.h"
#include "HeadlessApp.h"
#include "TCWeiBoSDK/TCWBAuthorizeViewController.h"
#include "TCWeiBoSDK/TCWBTokenGrant.h"
#include "foundation/URL.h"
#include "ui/WebView.h"

namespace {

constexpr const char* kRedirect = "https://www.tavelin.app/";
constexpr const char* kState = "f00d";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::text(data, size));
    for (const std::string& address : {text, kRedirect + text, kRedirect + ("#state=" + std::string(kState) + "&") + text}) {
        const auto url = kit::URL::parse(address);
        if (!url) continue;
        const auto page = TCWBAuthorizeViewController::create();
        page->setExpectedRedirect(kRedirect, kState);
        const auto webView = kit::WebView::create();
        kit::URLRequest request;
        request.url = *url;
        FUZZ_CHECK(page->webViewShouldStartLoadWithRequest(*webView, request, kit::WebViewNavigationType::Other));
        if (const auto& taken = page->returnCode()) {
            FUZZ_CHECK(url->absoluteString().starts_with(kRedirect));
            FUZZ_CHECK(taken->find('#') == std::string::npos);
            FUZZ_CHECK(taken->find(std::string("state=") + kState) != std::string::npos);
            FUZZ_CHECK(tcwbTokenGrant(*taken).has_value());
        }
    }
    fuzz::settle();
    return 0;
}
