/*
 * Sets up and tears down the test server fixture, and acts out a web view's page load and the
 * allow form on the sign-in page. The constructor trusts the server's certificate, writes its base
 * URL as tencent_open_url, and reloads the account manager's engine so it is built against that
 * address. The destructor undoes each of these steps. fetchPage is the path both helpers share: it
 * accepts only URLs under the server's base and returns the body along with its status.
 */
#include "TencentWeiboFixture.h"

#include <httplib.h>

#include <regex>

#include "core/AppSettings.h"
#include "foundation/URLConnection.h"
#include "social/TCWeiboManager.h"
#include "ui/WebView.h"

namespace tcweibotest {

TencentWeiboServer::TencentWeiboServer() {
    kit::URLConnection::setCAFile(server.certificateFile());
    AppSettings::shared().set("tencent_open_url", server.baseURL());
    TCWeiboManager::sharedManager().reloadEngine();
}

TencentWeiboServer::~TencentWeiboServer() {
    kit::URLConnection::setCAFile("");
    // Reloading settings from storage drops the address the constructor wrote. The main view is
    // cleared before the engine is rebuilt.
    AppSettings::shared().load();
    TCWeiboManager::sharedManager().setMainView(nullptr);
    TCWeiboManager::sharedManager().reloadEngine();
}

std::optional<std::string> TencentWeiboServer::fetchPage(const std::string& url, int& status) {
    httplib::SSLClient client("127.0.0.1", server.port());
    client.set_ca_cert_path(server.certificateFile().c_str());
    const std::string base = server.baseURL();
    // A URL outside the server's base gives nullopt without making any request; otherwise only its
    // path and query are sent.
    if (!url.starts_with(base)) return std::nullopt;
    auto result = client.Get(url.substr(base.size()));
    // With no response at all, nullopt is returned and status is left as the caller set it.
    if (!result) return std::nullopt;
    status = result->status;
    return result->body;
}

bool TencentWeiboServer::loadPage(kit::WebView& webView) {
    int status = 0;
    const auto page = fetchPage(webView.request().url.absoluteString(), status);
    // A non-200 status fails the load with the same cannot-connect error as an unreachable page,
    // so the web view sees one error either way.
    if (!page || status != 200) {
        webView.failLoad({kit::kURLErrorDomain, kit::kURLErrorCannotConnectToHost, "The page could not be loaded."});
        return false;
    }
    webView.finishLoad();
    return true;
}

bool TencentWeiboServer::allowOnPage(kit::WebView& webView) {
    int status = 0;
    const auto page = fetchPage(webView.request().url.absoluteString(), status);
    // Unlike loadPage, a failure here leaves the web view's load neither finished nor failed.
    if (!page || status != 200) return false;
    webView.finishLoad();
    httplib::Params form;
    // Each hidden input becomes a form field. Its value has four HTML entities undone, with &amp;
    // last, so a written &amp;lt; ends as &lt; rather than <. The next search starts after the
    // inserted text, so a replacement is not scanned again.
    const std::regex hidden("<input type=\"hidden\" name=\"([^\"]+)\" value=\"([^\"]*)\">");
    for (std::sregex_iterator it(page->begin(), page->end(), hidden), end; it != end; ++it) {
        std::string value = (*it)[2];
        for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
            for (auto at = value.find(entity); at != std::string::npos; at = value.find(entity, at + c.size()))
                value.replace(at, entity.size(), c);
        form.emplace((*it)[1], value);
    }
    std::smatch action;
    // No hidden fields, or no action attribute anywhere on the page, means there is no form to
    // submit.
    if (form.empty() || !std::regex_search(*page, action, std::regex("action=\"([^\"]+)\""))) return false;
    httplib::SSLClient client("127.0.0.1", server.port());
    client.set_ca_cert_path(server.certificateFile().c_str());
    auto result = client.Post(action[1].str(), form);
    // Only a 302 redirect counts as allowing; any other answer gives false.
    if (!result || result->status != 302) return false;
    // The client library decodes the Location field: its escapes are put back.
    std::string address;
    // Every byte from space down, and from 0x7F up, is percent-escaped one byte at a time, so
    // UTF-8 sequences come back as escapes.
    for (const char c : result->get_header_value("Location")) {
        if (static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F) address += c;
        else address += kit::percentEscape(std::string(1, c));
    }
    const auto location = kit::URL::parse(address);
    // The web view decides whether to follow the redirect. A Location that does not parse also
    // gives false.
    return location && webView.redirect(*location);
}

}  // namespace tcweibotest
