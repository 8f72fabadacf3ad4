/*
 * Loads the rules page as a locale POST and reads the commands its app-scheme links carry.
 */
#include "core/RulePage.h"

#include "core/AppLink.h"
#include "core/ServiceWebPage.h"
#include "foundation/Device.h"
#include "ui/URLCache.h"

void loadRulePage(kit::WebView& webView, const std::string& address) {
    // The cache is emptied first so the page is fetched again rather than served from an earlier
    // load.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    const auto url = kit::URL::parse(address);
    if (!url) return;
    const auto& languages = kit::Device::current().preferredLanguages;
    kit::URLRequest request;
    request.url = *url;
    request.method = "POST";
    request.body = kit::dataFromString("locale=" + (languages.empty() ? std::string() : languages.front()));
    webView.loadRequest(request);
}

std::optional<std::string> rulePageCommand(const kit::WebView& webView, const kit::URL& link) {
    if (!isAppLink(link)) return std::nullopt;
    if (!isServiceWebPage(webView.request().url)) return std::string();
    const auto components = link.pathComponents();
    // Component 1 is taken as the command, so a path with fewer components yields "".
    return components.size() > 1 ? components[1] : std::string();
}
