/*
 * Runs the Tencent Weibo server beside the local service and points the application at it. The
 * constructor stores the server's address in the settings, has the manager reload its engine, and
 * registers itself as the running instance. allowSignIn completes a waiting sign-in by asking the
 * server directly and sending the page's web view where the reply redirects. broadcasts lists what
 * the server recorded.
 */
#include "TencentWeiboService.h"

#include "core/AppSettings.h"
#include "foundation/URL.h"
#include "TCWeiBoSDK/TCWBEngine.h"
#include "social/TCWeiboManager.h"
#include "ui/WebView.h"

namespace device {
namespace {

// The instance running() returns; the newest constructed one.
TencentWeiboService* current = nullptr;

}  // namespace

TencentWeiboService::TencentWeiboService() {
    // The address is set before the engine is reloaded, so the reload happens with it in place.
    AppSettings::shared().set("tencent_open_url", weibo_.server.baseURL());
    TCWeiboManager::sharedManager().reloadEngine();
    current = this;
}

TencentWeiboService::~TencentWeiboService() {
    // Cleared only while this is still current, so destroying an older instance leaves a newer one
    // registered.
    if (current == this) current = nullptr;
}

TencentWeiboService* TencentWeiboService::running() { return current; }

kit::driver::Result TencentWeiboService::allowSignIn() {
    const auto page = TCWeiboManager::sharedManager().weiboEngine().signInPage();
    // Both a sign-in page and its web view are needed, since the web view is what gets redirected.
    if (!page || !page->webView()) return kit::driver::Result::failure("no tencent sign-in is waiting");
    const auto reply = weibo_.standIn.handle({"POST",
                                        service::tencent::kAllowPath,
                                        {{"client_id", AppSettings::shared().tencentAppKey()},
                                         {"redirect_uri", page->redirectURI()},
                                         {"state", page->state()}},
                                        "",
                                        ""});
    // The first reply header's value is taken as the redirect target. A reply other than 302, or
    // one without a parsable target, is a refusal.
    const auto location = reply.headers.empty() ? std::nullopt : kit::URL::parse(reply.headers.front().second);
    if (reply.status != 302 || !location) return kit::driver::Result::failure("the stand-in refused the sign-in");
    page->webView()->redirect(*location);
    return kit::driver::Result::success();
}

std::string TencentWeiboService::broadcasts() const {
    const auto taken = weibo_.standIn.broadcasts();
    if (taken.empty()) return "tencent weibo broadcasts: none";
    std::string text = "tencent weibo broadcasts:";
    for (const auto& broadcast : taken) {
        const auto pair = [&broadcast](const char* key) {
            const auto it = broadcast.pairs.find(key);
            return it == broadcast.pairs.end() ? std::string("-") : it->second;
        };
        // For example: the path, then "hello" at 121.5,31.2, with each missing field shown as "-".
        text += "\n  " + broadcast.path + " \"" + pair("content") + "\" at " + pair("longitude") + "," + pair("latitude");
        if (!broadcast.pictureName.empty()) text += " picture " + std::to_string(broadcast.pictureBytes.size()) + " bytes";
    }
    return text;
}

}  // namespace device
