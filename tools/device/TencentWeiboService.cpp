#include "TencentWeiboService.h"

#include "core/AppSettings.h"
#include "foundation/URL.h"
#include "TCWeiBoSDK/TCWBEngine.h"
#include "social/TCWeiboManager.h"
#include "ui/WebView.h"

namespace device {
namespace {

TencentWeiboService* current = nullptr;

}  // namespace

TencentWeiboService::TencentWeiboService() {
    auto routes = service::tencent::StandIn::routes();
    for (auto& route : service::tencent::StandIn::pictureRoutes()) routes.push_back(std::move(route));
    for (const auto& [method, path] : routes) {
        server_.on(method, path, [this](const loopback::RecordedRequest& recorded) {
            const auto response = standIn_.handle(
                {recorded.method, recorded.path, recorded.params, recorded.header("Content-Type"), recorded.body});
            return loopback::Reply{response.status, response.body, response.contentType, response.headers};
        });
    }
    standIn_.setPictureBase(server_.baseURL());
    AppSettings::shared().set("tencent_open_url", server_.baseURL());
    TCWeiboManager::sharedManager().reloadEngine();
    current = this;
}

TencentWeiboService::~TencentWeiboService() {
    if (current == this) current = nullptr;
}

TencentWeiboService* TencentWeiboService::running() { return current; }

kit::driver::Result TencentWeiboService::allowSignIn() {
    const auto page = TCWeiboManager::sharedManager().weiboEngine().signInPage();
    if (!page || !page->webView()) return kit::driver::Result::failure("no tencent sign-in is waiting");
    const auto reply = standIn_.handle({"POST",
                                        service::tencent::kAllowPath,
                                        {{"client_id", AppSettings::shared().tencentAppKey()},
                                         {"redirect_uri", page->redirectURI()},
                                         {"state", page->state()}},
                                        "",
                                        ""});
    const auto location = reply.headers.empty() ? std::nullopt : kit::URL::parse(reply.headers.front().second);
    if (reply.status != 302 || !location) return kit::driver::Result::failure("the stand-in refused the sign-in");
    page->webView()->redirect(*location);
    return kit::driver::Result::success();
}

std::string TencentWeiboService::broadcasts() const {
    const auto taken = standIn_.broadcasts();
    if (taken.empty()) return "tencent weibo broadcasts: none";
    std::string text = "tencent weibo broadcasts:";
    for (const auto& broadcast : taken) {
        const auto pair = [&broadcast](const char* key) {
            const auto it = broadcast.pairs.find(key);
            return it == broadcast.pairs.end() ? std::string("-") : it->second;
        };
        text += "\n  " + broadcast.path + " \"" + pair("content") + "\" at " + pair("longitude") + "," + pair("latitude");
        if (!broadcast.pictureName.empty()) text += " picture " + std::to_string(broadcast.pictureBytes.size()) + " bytes";
    }
    return text;
}

}  // namespace device
