// The Facebook sign-in's return link: with a sign-in under way, a link carrying its state and
// any other pairs either signs in with a token and an expiry within ten years, or fails the
// sign-in with nothing stored; a link without its state is not taken.
#include <string>

#include "FuzzSupport.h"
#include "HeadlessApp.h"
#include "core/AppSettings.h"
#include "foundation/Date.h"
#include "foundation/FormReply.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "social/FacebookManager.h"
#include "ui/Application.h"

namespace {

// The state the browser was sent with, "" when none.
std::string pendingState() {
    const auto& opened = kit::Application::shared().browserURLs();
    if (opened.empty()) return {};
    const auto url = kit::URL::parse(opened.back());
    const std::string query = url ? url->query() : "";
    const auto at = query.find("state=");
    return at == std::string::npos ? "" : query.substr(at + 6, query.find('&', at) - at - 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FacebookManager& manager = FacebookManager::sharedManager();
    manager.logout();
    fuzz::settle();
    manager.authorize();
    const std::string state = pendingState();
    const std::string app = "fb" + AppSettings::shared().value("facebook_app_id") + "://authorize";
    const std::string pairs(fuzz::text(data, size));
    // The input as the whole link, then as the pairs of a fragment that ends with the state.
    if (const auto link = kit::URL::parse(pairs)) {
        manager.handleOpenURL(*link);
        if (manager.isSessionValid()) FUZZ_CHECK(pairs.find(state) != std::string::npos);
    }
    if (!manager.isSigningIn()) manager.authorize();
    const auto link = kit::URL::parse(app + "#" + pairs + "&state=" + pendingState());
    if (!link) return fuzz::settle(), 0;
    // A link naming a pair twice is refused whole; any other answers the sign-in under way.
    const bool namesAPairTwice = !kit::readFormReply(link->query() + "&" + link->fragment(), kit::FormDecoding::Escaped);
    FUZZ_CHECK(manager.handleOpenURL(*link) != namesAPairTwice);
    if (namesAPairTwice) return fuzz::settle(), 0;
    FUZZ_CHECK(!manager.isSigningIn());
    const kit::Value expiry = kit::UserDefaults::standard().objectForKey("FBExpirationDateKey");
    if (manager.isSessionValid()) {
        FUZZ_CHECK(expiry.isDate());
        FUZZ_CHECK(*expiry.asDate() <= kit::Date::now().addingTimeInterval(10.0 * 365 * 24 * 60 * 60));
    } else {
        FUZZ_CHECK(!expiry.isDate());
    }
    fuzz::settle();
    return 0;
}
