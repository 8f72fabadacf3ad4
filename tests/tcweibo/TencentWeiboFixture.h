#pragma once
// The Tencent Weibo stand-in served over TLS on loopback (its certificate trusted through the CA
// file), the open-platform address pointed at it, and a fresh account manager engine.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "TencentWeiboStandInServer.h"

namespace kit {
class WebView;
}

namespace tcweibotest {

class TencentWeiboServer : public service::tencent::StandInServer {
public:
    TencentWeiboServer();
    ~TencentWeiboServer();

    // What a person does on the sign-in page shown in `webView`: the page is fetched from the
    // stand-in (its load then finishes), and its allow form is submitted; the redirect it answers
    // is asked of the web view. False when the page did not load or held no form.
    bool allowOnPage(kit::WebView& webView);
    // The page fetched and shown; false (and the load failed) when the stand-in answered an error.
    bool loadPage(kit::WebView& webView);

private:
    std::optional<std::string> fetchPage(const std::string& url, int& status);
};

}  // namespace tcweibotest
