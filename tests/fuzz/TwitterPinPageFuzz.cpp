// The Twitter PIN page: any HTML shown in the sign-in page gives a PIN of exactly seven
// characters without white space around it, or none.
#include <cctype>
#include <string>

#include "FuzzSupport.h"
#include "social/SA_OAuthTwitterController.h"
#include "social/TwitterManager.h"
#include "ui/WebView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto page =
        std::make_shared<SA_OAuthTwitterController>(TwitterManager::sharedManager().engine(), 1);
    const auto webView = kit::WebView::create({0, 0, 320, 480});
    webView->setPageHTML(std::string(fuzz::text(data, size)));
    if (const auto pin = page->locateAuthPinInWebView(*webView)) {
        FUZZ_CHECK(pin->size() == SA_OAuthTwitterController::kPinLength);
        FUZZ_CHECK(!std::isspace(static_cast<unsigned char>(pin->front())));
        FUZZ_CHECK(!std::isspace(static_cast<unsigned char>(pin->back())));
    }
    return 0;
}
