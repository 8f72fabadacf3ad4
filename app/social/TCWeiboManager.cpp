/*
 * Keeps one TCWBEngine for the process and turns its sign-in and broadcast callbacks into alerts
 * and into calls on the screen held weakly in mainView_. The engine's delegate is self_, a bare
 * handle; the callback lambdas ignore it and reach the singleton through manager(). answerSignIn
 * drives the engine's open sign-in page from outside: it redirects the page's web view, closes the
 * page's alerts and, if needed, dismisses the page.
 */
#include "social/TCWeiboManager.h"

#include "TCWeiBoSDK/TCWBEngine.h"
#include "core/AppSettings.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "social/SocialTokens.h"
#include "ui/AlertView.h"
#include "ui/Image.h"

namespace {

// The delegate the engine holds for the manager, which lives as long as the process.
class ManagerHandle final : public kit::Object {};

constexpr const char* kAnswerLifetime = "604800";  // seconds a token of answerSignIn lasts

// The handle argument is not read: every engine callback lands on the one shared manager.
TCWeiboManager& manager(kit::Object&) { return TCWeiboManager::sharedManager(); }

}  // namespace

TCWeiboManager& TCWeiboManager::sharedManager() {
    static TCWeiboManager instance;
    return instance;
}

// The engine is built in the body, after all members; mainView_ is still empty then, so the engine
// has no root view controller until setMainView is called.
TCWeiboManager::TCWeiboManager() : self_(std::make_shared<ManagerHandle>()) { reloadEngine(); }

void TCWeiboManager::reloadEngine() {
    const auto& settings = AppSettings::shared();
    weiboEngine_ =
        TCWBEngine::create(settings.tencentAppKey(), settings.tencentAppSecret(), TCWBEngine::defaultRedirectURI());
    // A reload passes on the screen already set, so setMainView need not be repeated; the cast
    // gives null for a screen that is gone or is not a view controller.
    weiboEngine_->setRootViewController(std::dynamic_pointer_cast<kit::ViewController>(mainView_.get()));
}

bool TCWeiboManager::isSessionValid() const { return weiboEngine_->isLoggedIn(); }

void TCWeiboManager::setMainView(const std::shared_ptr<kit::Object>& screen) {
    mainView_.set(screen);
    weiboEngine_->setRootViewController(std::dynamic_pointer_cast<kit::ViewController>(screen));
}

void TCWeiboManager::onLogin() {
    weiboEngine_->logInWithDelegate(
        self_, [](kit::Object& handle) { manager(handle).onSuccessLogin(); },
        [](kit::Object& handle, const TCWBError& error) { manager(handle).onFailureLogin(error); });
}

bool TCWeiboManager::isSigningIn() const { return weiboEngine_->signInPage() != nullptr; }

void TCWeiboManager::answerSignIn(const SNSSignInAnswer& answer) {
    const auto page = weiboEngine_->signInPage();
    if (!page || !page->webView()) return;
    // The answer goes back as the page's redirect address with a "#" fragment and the page's own
    // state last; e.g. token t, id 7, name n gives
    // redirect#access_token=t&expires_in=604800&refresh_token=refresh-t&openid=7&openkey=7&name=n&nick=n&state=S.
    const std::string redirect = page->redirectURI() + "#";
    const std::string state = "&state=" + page->state();
    std::string fragment;
    if (answer.kind == SNSSignInAnswer::Kind::Success) {
        fragment = "access_token=" + answer.token + "&expires_in=" + kAnswerLifetime + "&refresh_token=refresh-" +
                   answer.token +
                   "&openid=" + answer.id + "&openkey=" + answer.id + "&name=" + answer.name + "&nick=" + answer.name;
    } else if (answer.kind == SNSSignInAnswer::Kind::Failure) {
        fragment = std::string("errorCode=100&domain=") + kTCSDKErrorDomain;
    }
    // Cancel leaves the fragment empty, so no redirect is made and only the alert and dismissal
    // steps run.
    if (!fragment.empty())
        if (auto url = kit::URL::parse(redirect + fragment + state)) page->webView()->redirect(*url);
    // The person's last step (the success alert's button, or Cancel), with the page's transition over.
    for (const auto& alert : kit::AlertView::shownAlerts())
        if (alert->delegate() == page) alert->dismissWithClickedButtonIndex(0, false);
    // The page is dismissed here only when it has not reported a result itself.
    if (!page->hasReported()) page->dismissViewController(false);
}

void TCWeiboManager::onLogout() {
    // logOut always runs first; nothing is cleared when it fails or when no Tencent token was
    // stored.
    if (!weiboEngine_->logOut() || social_tokens::read(social_tokens::kTencentToken).empty()) return;
    social_tokens::remove(social_tokens::kTencentToken);
    auto& defaults = kit::UserDefaults::standard();
    defaults.removeObjectForKey("tencent_account_id");
    defaults.removeObjectForKey("tencent_user_name");
    defaults.synchronize();
}

void TCWeiboManager::sharePictURL(const std::string& /*pictURL*/, const std::string& comment,
                                  const kit::Object& /*mainView*/) {
    weiboEngine_->UIBroadCastMsgWithContent(
        comment, kit::Image::imageNamed("Icon.png"), std::nullopt, self_,
        [](kit::Object& handle) { manager(handle).onPostMsgStart(); },
        [](kit::Object& handle, const kit::Value& result) { manager(handle).onPostMsgSucceed(result); },
        [](kit::Object& handle, const TCWBError& error) { manager(handle).onPostMsgFailed(error); });
}

std::string TCWeiboManager::userNameForDisplay() {
    const std::string stored = kit::UserDefaults::standard().stringForKey("tencent_user_name");
    // When percentUnescape gives no value the stored text is shown as it is.
    return kit::percentUnescape(stored).value_or(stored);
}

void TCWeiboManager::onSuccessLogin() {
    // A missing screen, or one not implementing SNSAccountCallbacks, ends here silently.
    const auto screen = mainView_.callbacks();
    if (!screen) return;
    screen->goTencentSecondStep();
    screen->TencentLoginSucess();
    screen->SucusessAddTencentAccount();
}

void TCWeiboManager::onFailureLogin(const TCWBError& error) {
    // The no-token case skips only the alert; the screen still hears TencentLoginFailed.
    if (error != tcwbNoTokenError()) showFailure(error);
    if (const auto screen = mainView_.callbacks()) screen->TencentLoginFailed();
}

void TCWeiboManager::onPostMsgFailed(const TCWBError& error) { showFailure(error); }

void TCWeiboManager::showFailure(const TCWBError& error) {
    kit::AlertView::create(error.domain, std::to_string(error.code), {}, "确定")->show();
}
